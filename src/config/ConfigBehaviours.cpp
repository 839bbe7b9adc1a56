/*
 * Adds the Settings and ThemeChoice behaviour types to the registry that the caller passes in.
 */
#include "config/ConfigBehaviours.h"

#include "config/Settings.h"
#include "config/ThemeChoice.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"

namespace exam {

void registerConfigBehaviours(platform::BehaviourRegistry& registry) {
    registry.add<Settings>();
    registry.add<ThemeChoice>();
}

}  // namespace exam
