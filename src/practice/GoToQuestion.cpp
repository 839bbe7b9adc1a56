/*
 * Opens the page a review item stands for: GotoQ takes the number from the element's name, accepts
 * 1 to QuestionsCount, and stores it in currentQuestion before backFromReview, which reads it from
 * there.
 */
#include "practice/GoToQuestion.h"

#include "platform/io/Log.h"
#include "practice/GameControl.h"
#include "practice/ReviewItemName.h"

namespace exam {

void GoToQuestion::describe(platform::Describer<GoToQuestion>& d) {
    d.operation("GotoQ", &GoToQuestion::GotoQ);
}

void GoToQuestion::GotoQ() {
    GameControl* game = GameControl::control;
    if (!game) {
        return;
    }
    const auto page = ReviewItemName::page(element().name());
    if (!page || *page < 1 || *page > game->attempt().QuestionsCount) {
        platform::Log::warn("A review item names no page of this attempt: " + element().name());
        return;
    }
    game->attempt().currentQuestion = *page;
    game->backFromReview();
}

}  // namespace exam
