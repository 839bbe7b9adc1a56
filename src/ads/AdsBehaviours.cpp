#include "ads/AdsBehaviours.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"

namespace exam {

void registerAdsBehaviours(platform::BehaviourRegistry& registry) {
    static_cast<void>(registry);
}

}  // namespace exam
