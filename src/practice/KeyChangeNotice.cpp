#include "practice/KeyChangeNotice.h"

#include "attempt/KeyChange.h"
#include "config/Settings.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFit.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "practice/GameControl.h"

namespace exam {

void KeyChangeNotice::describe(platform::Describer<KeyChangeNotice>& d) {
    d.field("Panel", &KeyChangeNotice::Panel);
}

void KeyChangeNotice::update(float) {
    const GameControl* game = GameControl::control;
    const Settings* settings = Settings::control;
    std::string text;
    if (game != nullptr && settings != nullptr && game->canvasQuestion &&
        game->canvasQuestion->activeInHierarchy()) {
        text = noticeFor(game->attempt(), settings->QuestionAnswers,
                         static_cast<std::size_t>(game->attempt().currentQuestion - 1));
    }
    const bool visible = !text.empty();
    if (Panel && visible) {
        keepTextOffTheEdges();
        if (auto* label = Panel->get<platform::Label>()) {
            if (label->text() != text) {
                label->setText(text);
            }
            fitToText(*label);
        }
    }
    if (Panel && Panel->activeSelf() != visible) {
        show(visible);
    }
}

void KeyChangeNotice::show(bool visible) {
    Panel->setActive(visible);
    if (backdrop_ != nullptr) {
        backdrop_->setHidden(!visible);
    }
    makeRoom(visible);
}

// The strip's background spans the screen while its wrapped lines keep off the screen's edges:
// the panel's background moves onto the strip (shown with the panel), and the panel, which
// holds the label, is inset at the sides.
void KeyChangeNotice::keepTextOffTheEdges() {
    constexpr float kSideMargin = 24.0f;  // layout units
    auto* image = Panel ? Panel->get<platform::Image>() : nullptr;
    if (backdrop_ != nullptr || image == nullptr || Panel->parent() != &element()) {
        return;
    }
    auto& moved = static_cast<platform::Image&>(element().addComponent(image->clone()));
    image->setHidden(true);
    backdrop_ = &moved;
    platform::RectTransform& t = Panel->editTransform();
    t.setOffsetMin({t.offsetMin().x + kSideMargin, t.offsetMin().y});
    t.setOffsetMax({t.offsetMax().x - kSideMargin, t.offsetMax().y});
}

std::string KeyChangeNotice::noticeFor(const AttemptState& attempt,
                                       const std::vector<std::string>& key, std::size_t page) {
    if (page >= attempt.selectQuestions.size()) {
        return {};
    }
    if (attempt.pageMoved(page)) {
        return "This page shows a new question; your earlier answer is not shown";
    }
    const std::int32_t question = attempt.selectQuestions[page];
    const std::string& was = attempt.keyAsMade(page);
    if (!KeyChange::changed(question, was, key)) {
        return {};
    }
    return "The answer changed in this version: was " + (was.empty() ? "none" : was) + ", now " +
           key[static_cast<std::size_t>(question - 1)];
}

// The strip grows with the lines the notice wraps to on a narrow screen; the page's content
// moves with it while it shows.
void KeyChangeNotice::fitToText(platform::Label& label) {
    constexpr float kMargin = 8.0f;  // above and below the lines, in layout units
    if (lowest_ < 0.0f) {
        lowest_ = element().size().y;
    }
    if (platform::TextFit::fitHeight(element(), label, lowest_, kMargin) && Panel->activeSelf()) {
        makeRoom(true);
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
