/*
 * Turns presses and releases into page turns, and menu presses into a sliding title. start looks
 * up the two bars and the question panel and records their shown and hidden positions, which later
 * slides use as targets. A press stores its point and the release compares against it, calling
 * GameControl to turn the page. showMenu flips IsTitleShow and starts a step that moves all three
 * pieces a little at a time until they arrive.
 */
#include "view/TapDetect.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "practice/GameControl.h"
#include "config/Settings.h"
#include "platform/io/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"

namespace exam {
namespace {

platform::Vec2 localXY(const platform::Element& e) {
    const platform::Vec3 p = e.localPosition();
    return {p.x, p.y};
}

platform::Handle<platform::Element> lookUp(platform::Runtime& runtime, const char* name) {
    platform::Element* found = runtime.find(name);
    if (found == nullptr) {
        // A missing element is only warned about; its handle stays empty, and the code that moves
        // the pieces skips it.
        platform::Log::warn(std::string("Title slide: no element named ") + name);
    }
    return found;
}

}  // namespace

void TapDetect::describe(platform::Describer<TapDetect>& d) {
    d.field("upArrow", &TapDetect::upArrow)
        .field("downArrow", &TapDetect::downArrow)
        .operation("showMenu", &TapDetect::showMenu);
}

TapDetect::Swipe TapDetect::swipeBetween(platform::Vec3 from, platform::Vec3 to, float least) {
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Both comparisons are strict. With a least travel of 50, dx = 60 and dy = 20 is Back, while
    // dx = 50, or dx = 60 with dy = 60, is None.
    if (!(std::fabs(dx) > least && std::fabs(dx) > std::fabs(dy))) {
        return Swipe::None;
    }
    return dx > 0.0f ? Swipe::Back : Swipe::Forward;
}

platform::Vec2 TapDetect::moveTowards(platform::Vec2 current, platform::Vec2 target,
                                      float maxStep) {
    const float dx = target.x - current.x;
    const float dy = target.y - current.y;
    const float distance = std::hypot(dx, dy);
    // Returns the target itself rather than a computed point, because slideStep tests for arrival
    // with exact equality. With a step of 20 towards a height of 350, 300 becomes 320, and 335
    // becomes 350. It also keeps a zero distance out of the division below.
    if (current == target || distance <= maxStep) {
        return target;
    }
    return {current.x + dx * maxStep / distance, current.y + dy * maxStep / distance};
}

void TapDetect::start() {
    UI = lookUp(runtime(), "UI");
    UI2 = lookUp(runtime(), "UI2");
    QuestionPanel = lookUp(runtime(), "PanelQuestion");
    if (UI) {
        // The layout's position at this moment becomes the shown position, so this must run before
        // any slide moves the bars.
        UIShowPosition = localXY(*UI);
        UIHidePosition = {UIShowPosition.x, UIShowPosition.y + kHideRise};
    }
    if (UI2) {
        UI2ShowPosition = localXY(*UI2);
        UI2HidePosition = {UI2ShowPosition.x, UI2ShowPosition.y + kHideRise};
    }
    if (QuestionPanel) {
        QuestionPanelShowPosition = QuestionPanel->transform().offsetMax();
        // The panel's top rises by 350 - 170 = 180 units, less than the bars' 350.
        QuestionPanelHidePosition = {QuestionPanelShowPosition.x,
                                     QuestionPanelShowPosition.y + kHideRise - kMenuButtonRoom};
    }
    IsTitleShow = true;
}

void TapDetect::onPointerDown(platform::PointerData& event) {
    if (Settings::control == nullptr || !Settings::control->canSwipe) {
        return;
    }
    fp = {event.position.x, event.position.y, 0.0f};
}

void TapDetect::onPointerUp(platform::PointerData& event) {
    if (Settings::control == nullptr || !Settings::control->canSwipe) {
        return;
    }
    lp = {event.position.x, event.position.y, 0.0f};
    const Swipe swipe = swipeBetween(fp, lp, dragDistance);
    // A drag in progress elsewhere, flagged by isDragStart, suppresses the page turn even when the
    // travel would count as a swipe.
    if (swipe == Swipe::None || Settings::control->isDragStart || GameControl::control == nullptr) {
        return;
    }
    if (swipe == Swipe::Back) {
        GameControl::control->back();
    } else {
        GameControl::control->forward();
    }
}

void TapDetect::showMenu() {
    const bool was = IsTitleShow;
    IsTitleShow = !was;
    if (platform::Element* button = runtime().find("showMenu")) {
        if (auto* image = button->get<platform::Image>()) {
            // was is the state before the press, so the picture matches the new one: hiding the
            // bars shows downArrow. The state flips and the slide starts even if the button is not
            // found.
            const std::string& picture = was ? downArrow : upArrow;
            image->setPicture(runtime().picture(picture), picture);
        }
    }
    // A newer press takes over from where the bars are, so two slides never pull apart.
    stopStep(slide_);
    slide_ = startStep(was ? hideTitle() : showTitle());
}

platform::Step TapDetect::showTitle() {
    return slide({UIShowPosition, UI2ShowPosition, QuestionPanelShowPosition});
}

platform::Step TapDetect::hideTitle() {
    return slide({UIHidePosition, UI2HidePosition, QuestionPanelHidePosition});
}

// The targets are taken by value because the coroutine outlives the temporary its caller passes; a
// reference would dangle after the first wait.
platform::Step TapDetect::slide(SlideTargets targets) {
    for (;;) {
        // Scaling by the frame time keeps the speed independent of the frame rate: at 0.02 s a
        // step is at most 20 units, so a 350 unit rise takes 18 steps.
        const bool arrived = slideStep(targets, kSlideSpeed * runtime().deltaTime());
        co_await platform::waitSeconds(kSlidePause);
        if (arrived) {
            co_return;
        }
    }
}

// Moves the three one step; whether each has now reached its target's height. The values
// written are compared, not read back, so float rounding in the layout maths cannot keep a
// slide going.
bool TapDetect::slideStep(const SlideTargets& targets, float maxStep) {
    // Missing pieces count as arrived, so with none of the three present the slide ends after its
    // first step.
    bool arrived = true;
    for (auto [bar, target] :
         {std::pair{UI.get(), targets.ui}, std::pair{UI2.get(), targets.ui2}}) {
        if (bar != nullptr) {
            const platform::Vec2 moved = moveTowards(localXY(*bar), target, maxStep);
            // Only x and y slide; the bar's current z is written back unchanged.
            bar->setLocalPosition({moved.x, moved.y, bar->localPosition().z});
            arrived = arrived && moved.y == target.y;
        }
    }
    if (platform::Element* panel = QuestionPanel.get()) {
        const platform::Vec2 moved =
            moveTowards(panel->transform().offsetMax(), targets.panel, maxStep);
        // Moving only the upper-right offset resizes the panel and leaves its lower-left offset
        // alone.
        panel->editTransform().setOffsetMax(moved);
        arrived = arrived && moved.y == targets.panel.y;
    }
    return arrived;
}

}  // namespace exam
