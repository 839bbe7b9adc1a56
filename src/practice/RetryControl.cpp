/*
 * Turns the wrong or the marked pages of the evaluated attempt into a list of bank questions, has
 * a new attempt made from them and loads the practice screen on it. Each of the two operations
 * collects its list and hands it to retry, which puts the new attempt's name in Settings before
 * the load step starts. The load handle async_ divides the two phases: while it is empty, update
 * decides on every frame which buttons show, and once it is set, update only moves the loading bar
 * and retry refuses a second start.
 */
#include "practice/RetryControl.h"

#include "attempt/AnswerCheck.h"
#include "attempt/RetryAttempt.h"
#include "config/Settings.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Log.h"
#include "platform/runtime/LoadingBar.h"
#include "platform/runtime/Runtime.h"
#include "practice/GameControl.h"
#include "practice/ReviewList.h"

namespace exam {
namespace {

// Calls the element only when its state differs, because update comes through here on every frame;
// an unset handle is ignored.
void setActive(const platform::Handle<platform::Element>& element, bool active) {
    if (element && element->activeSelf() != active) {
        element->setActive(active);
    }
}

bool reviewShown(const GameControl& game) {
    const auto& title = game.review().ReviewTitle;
    return title && title->activeInHierarchy();
}

}  // namespace

void RetryControl::describe(platform::Describer<RetryControl>& d) {
    d.field("RetryWrongButton", &RetryControl::RetryWrongButton)
        .field("RetryMarkedButton", &RetryControl::RetryMarkedButton)
        .field("StatusBar", &RetryControl::StatusBar)
        .field("StatusPrecess", &RetryControl::StatusPrecess)
        .operation("RetryWrong", &RetryControl::RetryWrong)
        .operation("RetryMarked", &RetryControl::RetryMarked);
}

// UserAnswers and selectAnswers are read at the index of selectQuestions, so both must be at least
// as long. With selectQuestions {12, 7, 30} and only the second answer failing the check, the
// result is {7}.
std::vector<std::int32_t> RetryControl::wrongQuestions(const GameControl& game) {
    std::vector<std::int32_t> questions;
    if (!game.attempt().IsEvaluated) {
        return questions;
    }
    for (std::size_t i = 0; i < game.attempt().selectQuestions.size(); ++i) {
        if (!AnswerCheck::checkIfAnswerCorrectQuiet(game.attempt().UserAnswers[i],
                                                    game.attempt().selectAnswers[i])) {
            questions.push_back(game.attempt().selectQuestions[i]);
        }
    }
    return questions;
}

std::vector<std::int32_t> RetryControl::markedQuestions(const GameControl& game) {
    std::vector<std::int32_t> questions;
    if (!game.attempt().IsEvaluated) {
        return questions;  // a running exam would open its marked pages with their answers
    }
    for (std::size_t i = 0; i < game.attempt().selectQuestions.size(); ++i) {
        if (game.attempt().markQuestions[i]) {
            questions.push_back(game.attempt().selectQuestions[i]);
        }
    }
    return questions;
}

void RetryControl::RetryWrong() {
    if (const GameControl* game = GameControl::control) {
        retry(wrongQuestions(*game));
    }
}

void RetryControl::RetryMarked() {
    if (const GameControl* game = GameControl::control) {
        retry(markedQuestions(*game));
    }
}

void RetryControl::retry(const std::vector<std::int32_t>& questions) {
    Settings* settings = Settings::control;
    auto* data = runtime().service<platform::DataDirectory>();
    // An empty list stops here too, so an operation that runs while its button is hidden makes no
    // attempt.
    if (async_ || settings == nullptr || data == nullptr || questions.empty()) {
        return;
    }
    auto name = RetryAttempt::create(*settings, *data, questions);
    if (!name) {
        if (GameControl* game = GameControl::control) {
            game->tellSaveFailure(name.error().code);  // logged by RetryAttempt; shown here
        }
        return;
    }
    // Reached only once the attempt exists, so a failed create never points Settings at it. Both
    // values must be set before openRetry starts loading the screen.
    settings->startFileName = *name;
    settings->isNewExam = false;
    setActive(StatusBar, true);
    startStep(openRetry());
}

platform::Step RetryControl::openRetry() {
    return platform::LoadingBar::load(runtime(), "practice", async_, StatusBar,
                                      "The retry attempt did not open: ");
}

void RetryControl::update(float) {
    if (async_) {
        if (StatusPrecess) {
            platform::LoadingBar::follow(*async_, *StatusPrecess);
        }
        return;
    }
    const GameControl* game = GameControl::control;
    // False when there is no game, which keeps the dereferences below from being reached; it also
    // spares checking the answers on each frame while the list is closed.
    const bool review = game != nullptr && reviewShown(*game);
    setActive(RetryWrongButton, review && !wrongQuestions(*game).empty());
    setActive(RetryMarkedButton, review && !markedQuestions(*game).empty());
}

}  // namespace exam
