#include "app/AppBehaviours.h"

#include "app/ScreenBehaviours.h"
#include "platform/runtime/Behaviour.h"  // the registry header needs the complete type
#include "platform/runtime/BehaviourRegistry.h"
#include "tools/ToolBehaviours.h"

namespace exam {

void registerAppBehaviours(platform::BehaviourRegistry& registry) {
    registerScreenBehaviours(registry);
    registerToolBehaviours(registry);
}

}  // namespace exam
