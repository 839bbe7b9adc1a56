#include "attempt/AttemptBehaviours.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"

namespace exam {

void registerAttemptBehaviours(platform::BehaviourRegistry& registry) {
    static_cast<void>(registry);
}

}  // namespace exam
