#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Template.h"
#include "platform/ui/Handle.h"

namespace exam {

class GameControl;

// The answer of the practice screen's page: reads it from the page's controls into the
// attempt (options or drag fields), keeps the page's mark, and shows or hides whether it is
// right with the correct answer and the explanation (the answer button, and every page of an
// evaluated attempt).
class AnswerReveal : public platform::BehaviourOf<AnswerReveal> {
public:
    static constexpr const char* kTypeName = "AnswerReveal";
    static void describe(platform::Describer<AnswerReveal>& d);

    platform::Handle<platform::Element> AnswerButton;
    platform::Template answerTextTemplate;
    platform::Template answerImageTemplate;
    platform::Template correctMarkTemplate;
    platform::Template wrongMarkTemplate;

    // The reveal is showing.
    bool isShowAnswer = false;
    // The user answer string last read from the page's controls.
    std::string UserAnswer;

    void attach(GameControl& game) { game_ = &game; }

    void saveUserAnswer();
    void checkUserAnswer();
    void checkDragAnswer();
    void mark();
    void answerButton();
    void showAnswer();
    void hideAnswer();
    platform::Step checkIsEvaluted();
    // A page change: the next page starts with its answer hidden.
    void reset() { setShown(false); }

private:
    bool pageCapturable() const;
    void showUserAnswerInReview();
    void colourAnswerLabels(bool highlight);
    // The one place the reveal state changes: the flag and the button's words together.
    void setShown(bool shown);

    GameControl* game_ = nullptr;
};

}  // namespace exam
