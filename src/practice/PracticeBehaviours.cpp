/*
 * Registers the practice screen's behaviour classes with the registry passed in. The class is
 * given as a template argument, so its header has to be included here. Nothing is kept between
 * calls and no behaviour object is made in this function; it only makes the types known. A
 * behaviour added to this screen needs both its include and its own add call here.
 */
#include "practice/PracticeBehaviours.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "practice/AnswerReveal.h"
#include "practice/DomainResultView.h"
#include "practice/ExamClock.h"
#include "practice/GameControl.h"
#include "practice/GoToQuestion.h"
#include "practice/HasOptionChanged.h"
#include "practice/KeyChangeNotice.h"
#include "practice/PageChrome.h"
#include "practice/PaneLayout.h"
#include "practice/PracticeKeys.h"
#include "practice/QuestionPage.h"
#include "practice/RetryControl.h"
#include "practice/ReviewList.h"
#include "practice/SetFontSlideValue.h"
#include "practice/SheetFit.h"

namespace exam {

void registerPracticeBehaviours(platform::BehaviourRegistry& registry) {
    registry.add<GameControl>();
    registry.add<QuestionPage>();
    registry.add<AnswerReveal>();
    registry.add<ReviewList>();
    registry.add<PaneLayout>();
    registry.add<PageChrome>();
    registry.add<ExamClock>();
    registry.add<HasOptionChanged>();
    registry.add<SetFontSlideValue>();
    registry.add<GoToQuestion>();
    registry.add<PracticeKeys>();
    registry.add<RetryControl>();
    registry.add<DomainResultView>();
    registry.add<SheetFit>();
    registry.add<KeyChangeNotice>();
}

}  // namespace exam
