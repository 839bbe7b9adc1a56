#include "view/ViewBehaviours.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"

namespace exam {

void registerViewBehaviours(platform::BehaviourRegistry& registry) {
    static_cast<void>(registry);
}

}  // namespace exam
