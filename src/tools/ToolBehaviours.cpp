/*
 * Adds three behaviour types to the registry it is given and keeps nothing itself, so each
 * registry that should know them needs its own call.
 */
#include "tools/ToolBehaviours.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "tools/CollectAnswersBehaviour.h"
#include "tools/CompareQuestionsBehaviour.h"
#include "tools/ReadVceBehaviour.h"

namespace exam {

void registerToolBehaviours(platform::BehaviourRegistry& registry) {
    registry.add<CollectAnswersBehaviour>();
    registry.add<ReadVceBehaviour>();
    registry.add<CompareQuestionsBehaviour>();
}

}  // namespace exam
