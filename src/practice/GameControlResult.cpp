// The evaluation of the attempt: each page judged against its key, the score and the verdict.
#include <algorithm>
#include <string>
#include <vector>

#include "attempt/AnswerCheck.h"
#include "attempt/AttemptScore.h"
#include "attempt/LocaleNumber.h"
#include "config/Settings.h"
#include "platform/render/Palette.h"
#include "platform/ui/Label.h"
#include "practice/ExamClock.h"
#include "practice/GameControl.h"
#include "practice/ReviewList.h"

namespace exam {

bool GameControl::checkIfAnswerCorrect(const std::string& userAnswer,
                                       const std::string& correctAnswer) {
    return AnswerCheck::checkIfAnswerCorrect(userAnswer, correctAnswer);
}

void GameControl::Evalute() {
    if (!opened_) {
        return;
    }
    // Has to come before CountResult, which judges whatever UserAnswers and selectAnswers hold at
    // that moment.
    attempt_.restoreMovedAnswers();
    CountResult();
    // Set before the save, so that the attempt is saved as evaluated; openSaveFailed also chooses
    // its wording by it.
    attempt_.IsEvaluated = true;
    show(Msg_TestResult, true);
    review_->showEvaluated(true);
    saveAttempt();
    if (!lastSave_.ok()) {
        openSaveFailed(false);  // above the result, so that no one takes it as kept
    }
}

namespace {

const platform::Color kCorrect =
    platform::Palette::named("resultCorrect", {0.41f, 0.6f, 0.12f, 1.0f});
const platform::Color kWrong = platform::Palette::named("resultWrong", {0.97f, 0.38f, 0.32f, 1.0f});

// An empty handle is skipped, so a layout may leave out any of these labels. Without a colour the
// label keeps the one it has.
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

// UserAnswers and selectAnswers must each hold at least QuestionsCount entries, as the loop reads
// both by index without a check.
void GameControl::CountResult() {
    // A negative QuestionsCount is raised to 0 first: cast directly, -1 would become a huge
    // unsigned count.
    const auto count = static_cast<std::size_t>(std::max(attempt_.QuestionsCount, 0));
    std::vector<bool> right(count, false);
    std::size_t correct = 0;
    for (std::size_t i = 0; i < count; ++i) {
        right[i] = checkIfAnswerCorrect(attempt_.UserAnswers[i], attempt_.selectAnswers[i]);
        correct += right[i] ? 1 : 0;
    }
    // The verdicts go over as one list, after the loop, so the rows never show a half-judged
    // attempt.
    if (review_) {
        review_->showResults(right);
    }
    // Without settings the pass mark and the total both go in as 0.
    const Settings* settings = Settings::control;
    const AttemptScore score = AttemptScore::of(correct, count, settings ? settings->PassScores : 0,
                                                settings ? settings->TotalScores : 0);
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
    // The time-up message is closed along with the result, so that neither is left over the page.
    if (clock_) {
        show(clock_->Msg_TimeUp, false);
    }
}

}  // namespace exam
