#include "bank/BankBehaviours.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"

namespace exam {

void registerBankBehaviours(platform::BehaviourRegistry& registry) {
    static_cast<void>(registry);
}

}  // namespace exam
