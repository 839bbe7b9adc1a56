/*
 * Decides on each update whether the notice belongs on the current page and, when that differs
 * from the panel's own state, switches the panel and shifts the page content in the same step.
 */
#include "practice/KeyChangeNotice.h"

#include "attempt/KeyChange.h"
#include "config/Settings.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Element.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "practice/GameControl.h"

namespace exam {

void KeyChangeNotice::describe(platform::Describer<KeyChangeNotice>& d) {
    d.field("Panel", &KeyChangeNotice::Panel);
}

void KeyChangeNotice::update(float) {
    const GameControl* game = GameControl::control;
    const Settings* settings = Settings::control;
    bool visible = false;
    if (game != nullptr && settings != nullptr) {
        // currentQuestion counts from 1. A value of 0 gives -1, which the cast turns into a huge
        // index, so the size checks below reject it.
        const auto page = static_cast<std::size_t>(game->currentQuestion - 1);
        visible = game->canvasQuestion && game->canvasQuestion->activeInHierarchy() &&
                  page < game->selectQuestions.size() && page < game->selectAnswers.size() &&
                  KeyChange::changed(game->selectQuestions[page], game->selectAnswers[page],
                                     settings->QuestionAnswers);
    }
    if (Panel && Panel->activeSelf() != visible) {
        Panel->setActive(visible);
        makeRoom(visible);
    }
}

// The notice lies over the top of the question panel: the page's content moves down by its
// height while it shows, so that it covers no text.
void KeyChangeNotice::makeRoom(bool shown) {
    platform::Element* content = runtime().find("ContentQuestion");
    auto* group = content ? content->get<platform::VerticalLayoutGroup>() : nullptr;
    if (group == nullptr) {
        return;
    }
    const float room = shown && Panel ? Panel->size().y : 0.0f;
    platform::Padding padding = group->padding();
    // Adds just the change in room, so the layout's own top padding survives: with a panel 40
    // high, showing adds 40 - 0 and hiding adds 0 - 40.
    padding.top += room - room_;
    room_ = room;
    group->setPadding(padding);
}

}  // namespace exam
