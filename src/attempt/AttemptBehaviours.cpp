/*
 * Adds four behaviour types to the registry the caller passes in; no state is kept here, and a
 * further type needs one more add line.
 */
#include "attempt/AttemptBehaviours.h"

#include "attempt/GameControl.h"
#include "attempt/GoToQuestion.h"
#include "attempt/HasOptionChanged.h"
#include "attempt/SetFontSlideValue.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"

namespace exam {

void registerAttemptBehaviours(platform::BehaviourRegistry& registry) {
    registry.add<GameControl>();
    registry.add<HasOptionChanged>();
    registry.add<SetFontSlideValue>();
    registry.add<GoToQuestion>();
}

}  // namespace exam
