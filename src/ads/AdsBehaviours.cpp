/*
 * Adds AdControl to the registry, so that layout files can name it.
 */
#include "ads/AdsBehaviours.h"

#include "ads/AdControl.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"

namespace exam {

void registerAdsBehaviours(platform::BehaviourRegistry& registry) {
    registry.add<AdControl>();
}

}  // namespace exam
