/*
 * Runs the exam clock and builds, shows and scores the review list. Each frame update takes the
 * elapsed time off leftTime, and when none is left timeUp opens the list through Review.
 * CreateReviewItems has the rows filled by bindReviewRow; CountResult judges the answers into
 * reviewResults_ and refreshes those rows. Evalute adds the change of state and the save around
 * that count, and backFromReview returns to the page in currentQuestion. IsEvaluated steers them
 * all: once it is set the clock is held at zero and newly built rows are scored at once.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "attempt/AttemptScore.h"
#include "attempt/KeyChange.h"
#include "attempt/LocaleNumber.h"
#include "attempt/UserAnswerEncoding.h"
#include "config/Settings.h"
#include "platform/io/Log.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "practice/GameControl.h"
#include "practice/ReviewItemName.h"
#include "practice/TimerText.h"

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
    // Checked before the clock's early returns, so that an evaluated or practice attempt is laid
    // out again after a turn of the screen too.
    if (runtime().screenSize() != laidOutFor_) {
        laidOutFor_ = runtime().screenSize();
        fitPageToScreen();
    }
    if (attempt_.IsEvaluated) {
        attempt_.leftTime = 0.0f;
        setTimerText(0.0f);
        return;
    }
    // The frame in which the exam started is left out, since its delta covers time from before the
    // start.
    const Settings* settings = Settings::control;
    if (!settings || attempt_.isPractice() || !settings->isExamStart ||
        runtime().frame() == examStartFrame_) {
        return;
    }
    if (attempt_.leftTime > 0.0f) {
        countDown();
        // Tested again because countDown may have used up the rest; then timeUp runs in this same
        // frame.
        if (attempt_.leftTime > 0.0f) {
            setTimerText(attempt_.leftTime);
            return;
        }
    } else {
        attempt_.leftTime = 0.0f;
    }
    timeUp();
}

// Counted in double precision from the frame clock: float steps of 1/60 s lose about 45 s in
// four hours. A leftTime set from elsewhere (a loaded attempt) restarts the count from it.
void GameControl::countDown() {
    // clockCopy_ is the very float written last, so an exact comparison is right. A loaded 1800
    // differs from it and restarts clock_ at 1800; on the next frame the two match and clock_ goes
    // on from its unrounded value.
    if (attempt_.leftTime != clockCopy_) {
        clock_ = attempt_.leftTime;
    }
    clock_ -= runtime().deltaSeconds();
    attempt_.leftTime = static_cast<float>(clock_);
    clockCopy_ = attempt_.leftTime;
}

bool GameControl::examRunning() const {
    const Settings* settings = Settings::control;
    return opened_ && !attempt_.IsEvaluated && settings && settings->isExamStart &&
           !attempt_.isPractice() && attempt_.leftTime > 0.0f;
}

double GameControl::wakeAt(double now) const {
    if (!examRunning()) {
        return BehaviourOf<GameControl>::wakeAt(now);
    }
    if (runtime().frame() == examStartFrame_) {
        return now;  // the clock starts on the next frame
    }
    // The timer shows whole seconds: wake just after the next one is crossed.
    const double fraction = static_cast<double>(attempt_.leftTime) - std::floor(attempt_.leftTime);
    // With 12.3 s left it wakes in 0.302 s, at about 11.998. At exactly 12 the fraction is 0, so a
    // full second is used; otherwise it would wake again almost at once. The 0.002 makes sure the
    // second has been crossed.
    return now + (fraction > 0.0 ? fraction : 1.0) + 0.002;
}

void GameControl::timeUp() {
    setTimerText(attempt_.leftTime);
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
    const auto count = static_cast<std::size_t>(std::max(attempt_.QuestionsCount, 0));
    // One entry per page: 0 not judged, 1 right, 2 wrong. Reset before the check for a list, so
    // that no results of an earlier build remain even without one.
    reviewResults_.assign(count, 0);
    reviewAnswers_.clear();
    if (!list) {
        return;
    }
    reviewResultColour_.reset();
    const auto makeRow = [this, list]() -> Element* {
        Element* row = cloneInto(reviewItemTemplate, *list);
        // The template's own colour is taken from the first row made, before a verdict colours it;
        // bindReviewRow needs it for rows that have no verdict.
        if (row && !reviewResultColour_) {
            if (auto* result = row->findChild("Result")) {
                if (const auto* label = result->get<platform::Label>()) {
                    reviewResultColour_ = label->color();
                }
            }
        }
        return row;
    };
    auto* scroll = PanelReview ? PanelReview->get<platform::ScrollView>() : nullptr;
    reviewRows_.build(*list, scroll, count, makeRow,
                      [this](Element& row, std::size_t index) { bindReviewRow(row, index); });
    // The results were cleared above, so an attempt that is already evaluated must be counted
    // again or its rows would show no verdict.
    if (attempt_.IsEvaluated) {
        CountResult();
    }
}

// Fills a row for a page counted from 0 and numbered from 1. Each part is set in every case, empty
// text included, so that binding a row again leaves nothing of its earlier state.
void GameControl::bindReviewRow(Element& row, std::size_t index) {
    setRowLabel(row, 0, std::to_string(index + 1) + ".");
    if (auto* toggle = row.getInChildren<platform::Toggle>(true)) {
        toggle->setIsOn(index < attempt_.markQuestions.size() && attempt_.markQuestions[index]);
    }
    // An entry in reviewAnswers_ wins over the stored answer; a page with neither shows empty
    // text.
    const auto answer = reviewAnswers_.find(index);
    setRowLabel(row, 1,
                answer != reviewAnswers_.end()        ? answer->second
                : index < attempt_.UserAnswers.size() ? attempt_.UserAnswers[index]
                                                      : std::string());
    const std::uint8_t result = index < reviewResults_.size() ? reviewResults_[index] : 0;
    if (result == 1) {
        setRowLabel(row, 2, "Correct", &kCorrect);
    } else if (result == 2) {
        // A wrong row shows the key in place of a word. The index needs no check: a 2 is only
        // written by CountResult, which has read the same entry.
        setRowLabel(row, 2, attempt_.selectAnswers[index], &kWrong);
    } else {
        setRowLabel(row, 2, "", reviewResultColour_ ? &*reviewResultColour_ : nullptr);
    }
    if (Element* mark = row.findChild("KeyChanged")) {
        const Settings* settings = Settings::control;
        const bool changed =
            settings && index < attempt_.selectQuestions.size() &&
            (attempt_.pageMoved(index) ||
             KeyChange::changed(attempt_.selectQuestions[index], attempt_.keyAsMade(index),
                                settings->QuestionAnswers));
        if (mark->activeSelf() != changed) {
            mark->setActive(changed);
        }
    }
}

void GameControl::Review() {
    if (!opened_) {
        return;
    }
    // Comes before countUnAnswer, so that the answer on the page being left is counted.
    saveUserAnswer();
    show(canvasQuestion, false);
    show(canvasNavButton, false);
    show(ReviewTitle, true);
    show(EvaluateButton, !attempt_.IsEvaluated);
    show(ExamResultText, attempt_.IsEvaluated);
    // With 50 questions, page 13 gives 1 - 10/50 = 0.8, and page 1 gives 1.04, just past the end.
    // The max keeps an empty attempt from dividing by zero.
    const float y = 1.0f - static_cast<float>(attempt_.currentQuestion - 3) /
                               static_cast<float>(std::max(attempt_.QuestionsCount, 1));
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
    // Set before the slider moves or changePage runs, as the page is to be built without saving.
    IsBackFromReview = true;
    if (platform::Slider* slider = pageProcess.get()) {
        const float page = static_cast<float>(attempt_.currentQuestion);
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
    // The count below reads the answers as they stand, so this step cannot move after it.
    attempt_.restoreMovedAnswers();
    CountResult();
    // Must precede saveAttempt, and openSaveFailed, which words its message by it.
    attempt_.IsEvaluated = true;
    show(Msg_TestResult, true);
    show(EvaluateButton, false);
    show(ExamResultText, true);
    saveAttempt();
    if (!lastSave_.ok()) {
        openSaveFailed(false);  // above the result, so that no one takes it as kept
    }
}

void GameControl::CountResult() {
    std::size_t correct = 0;
    const auto count = static_cast<std::size_t>(std::max(attempt_.QuestionsCount, 0));
    reviewResults_.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const bool right = checkIfAnswerCorrect(attempt_.UserAnswers[i], attempt_.selectAnswers[i]);
        reviewResults_[i] = right ? 1 : 2;
        correct += right ? 1 : 0;
    }
    // Only after the loop, when every entry is final, since the rows read reviewResults_ as they
    // are bound.
    reviewRows_.refreshAll();
    const Settings* settings = Settings::control;
    const AttemptScore score =
        AttemptScore::of(correct, static_cast<std::size_t>(std::max(attempt_.QuestionsCount, 0)),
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

// Works from the stored answers alone; Review therefore saves the open page first.
void GameControl::countUnAnswer() {
    setText(unAnsweredCountText,
            std::to_string(UserAnswerEncoding::countUnanswered(attempt_.UserAnswers)));
}

}  // namespace exam
