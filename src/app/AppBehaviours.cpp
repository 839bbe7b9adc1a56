#include "app/AppBehaviours.h"

#include "platform/runtime/Behaviour.h"  // the registry header needs the complete type
#include "platform/runtime/BehaviourRegistry.h"

namespace exam {

void registerAppBehaviours(platform::BehaviourRegistry& registry) {
    // Each subsystem adds its registration call here as its behaviours appear.
    static_cast<void>(registry);
}

}  // namespace exam
