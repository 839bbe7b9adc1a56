#include <algorithm>
#include <cmath>
#include <string>

#include "config/Settings.h"
#include "platform/io/Log.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "practice/AttemptScore.h"
#include "practice/GameControl.h"
#include "practice/LocaleNumber.h"
#include "practice/ReviewItemName.h"
#include "practice/TimerText.h"
#include "practice/UserAnswerEncoding.h"

namespace exam {

using platform::Element;

namespace {

const platform::Color kCorrect =
    platform::Palette::named("resultCorrect", {0.41f, 0.6f, 0.12f, 1.0f});
const platform::Color kWrong = platform::Palette::named("resultWrong", {0.97f, 0.38f, 0.32f, 1.0f});

void setText(const platform::Handle<platform::Label>& label, const std::string& text,
             const platform::Color* colour = nullptr) {
    if (platform::Label* l = label.get()) {
        l->setText(text);
        if (colour) {
            l->setColor(*colour);
        }
    }
}

}  // namespace

void GameControl::update(float) {
    if (!opened_) {
        return;
    }
    if (runtime().screenSize() != laidOutFor_) {
        laidOutFor_ = runtime().screenSize();
        fitPageToScreen();
    }
    if (IsEvaluated) {
        leftTime = 0.0f;
        setTimerText(0.0f);
        return;
    }
    const Settings* settings = Settings::control;
    if (!settings || settings->startFileName.find("Exam") == std::string::npos ||
        !settings->isExamStart || runtime().frame() == examStartFrame_) {
        return;
    }
    if (leftTime > 0.0f) {
        countDown();
        if (leftTime > 0.0f) {
            setTimerText(leftTime);
            return;
        }
    } else {
        leftTime = 0.0f;
    }
    timeUp();
}

// Counted in double precision from the frame clock: float steps of 1/60 s lose about 45 s in
// four hours. A leftTime set from elsewhere (a loaded attempt) restarts the count from it.
void GameControl::countDown() {
    if (leftTime != clockCopy_) {
        clock_ = leftTime;
    }
    clock_ -= runtime().deltaSeconds();
    leftTime = static_cast<float>(clock_);
    clockCopy_ = leftTime;
}

double GameControl::wakeAt(double now) const {
    const Settings* settings = Settings::control;
    if (!opened_ || IsEvaluated || !settings || !settings->isExamStart ||
        settings->startFileName.find("Exam") == std::string::npos || !(leftTime > 0.0f)) {
        return BehaviourOf<GameControl>::wakeAt(now);
    }
    if (runtime().frame() == examStartFrame_) {
        return now;  // the clock starts on the next frame
    }
    // The timer shows whole seconds: wake just after the next one is crossed.
    const double fraction = static_cast<double>(leftTime) - std::floor(leftTime);
    return now + (fraction > 0.0 ? fraction : 1.0) + 0.002;
}

void GameControl::timeUp() {
    setTimerText(leftTime);
    Review();
    show(Msg_TimeUp, true);
}

void GameControl::setTimerText(float t) {
    if (Element* timer = Timer.get()) {
        if (auto* label = timer->getInChildren<platform::Label>(true)) {
            label->setText(TimerText::text(t));
        }
    }
}

void GameControl::CreateReviewItems() {
    Element* list = ParentPanelReview.get();
    const auto count = static_cast<std::size_t>(std::max(QuestionsCount, 0));
    ReviewItemObjects.assign(count, {});
    for (std::size_t i = 0; list && i < count; ++i) {
        Element* item = cloneInto(reviewItemTemplate, *list);
        if (!item) {
            break;
        }
        item->setName(ReviewItemName::of(i));
        ReviewItemObjects[i] = platform::Handle<Element>(item);
        setReviewLabel(i, 0, std::to_string(i + 1) + ".");
        if (platform::Toggle* toggle = reviewToggleOf(i)) {
            toggle->setIsOn(markQuestions[i]);
        }
        setReviewLabel(i, 1, UserAnswers[i]);
    }
    if (IsEvaluated) {
        CountResult();
    }
}

void GameControl::Review() {
    if (!opened_) {
        return;
    }
    saveUserAnswer();
    show(canvasQuestion, false);
    show(canvasNavButton, false);
    show(ReviewTitle, true);
    show(EvaluateButton, !IsEvaluated);
    show(ExamResultText, IsEvaluated);
    const float y = 1.0f - static_cast<float>(currentQuestion - 3) /
                               static_cast<float>(std::max(QuestionsCount, 1));
    scrollTo("PanelReview", {0.5f, y});
    countUnAnswer();
}

void GameControl::backFromReview() {
    if (!opened_) {
        return;
    }
    show(canvasQuestion, true);
    show(canvasNavButton, true);
    show(EvaluateButton, false);
    show(ExamResultText, false);
    show(ReviewTitle, false);
    IsBackFromReview = true;
    if (platform::Slider* slider = pageProcess.get()) {
        const float page = static_cast<float>(currentQuestion);
        if (slider->value() != page) {
            slider->setValue(page);
        } else {
            // The page shown may not be currentQuestion (first and last leave the slider
            // behind), so it is built again, without saving, as a slider change would.
            changePage();
        }
    }
    startStep(checkIsEvaluted());
}

void GameControl::Evalute() {
    if (!opened_) {
        return;
    }
    CountResult();
    IsEvaluated = true;
    show(Msg_TestResult, true);
    show(EvaluateButton, false);
    show(ExamResultText, true);
    saveAttempt();
}

void GameControl::CountResult() {
    std::size_t correct = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(QuestionsCount, 0)); ++i) {
        if (checkIfAnswerCorrect(UserAnswers[i], selectAnswers[i])) {
            setReviewLabel(i, 2, "Correct", &kCorrect);
            ++correct;
        } else {
            setReviewLabel(i, 2, selectAnswers[i], &kWrong);
        }
    }
    const Settings* settings = Settings::control;
    const AttemptScore score =
        AttemptScore::of(correct, static_cast<std::size_t>(std::max(QuestionsCount, 0)),
                         settings ? settings->PassScores : 0, settings ? settings->TotalScores : 0);
    const std::string scoreText = LocaleNumber::text(score.score) + "%";
    setText(Score, scoreText);
    setText(ScoreMsg, scoreText);
    setText(PassingScore, LocaleNumber::text(score.roundedPassMark()) + "%");
    const platform::Color* colour = score.passed ? &kCorrect : &kWrong;
    const std::string verdict(score.verdict());
    setText(ExamResult, verdict, colour);
    setText(ExamResultMsg, verdict, colour);
}

void GameControl::closeResult() {
    show(Msg_TestResult, false);
    show(Msg_TimeUp, false);
}

void GameControl::countUnAnswer() {
    setText(unAnsweredCountText, std::to_string(UserAnswerEncoding::countUnanswered(UserAnswers)));
}

}  // namespace exam
