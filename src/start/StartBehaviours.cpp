#include "start/StartBehaviours.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"

namespace exam {

void registerStartBehaviours(platform::BehaviourRegistry& registry) {
    static_cast<void>(registry);
}

}  // namespace exam
