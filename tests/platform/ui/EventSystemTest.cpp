/*
 * Drives the event system with synthetic pointer events and checks which handlers receive them,
 * and in what order. The Routing fixture lays out the scene and passes each press, move or release
 * to one EventSystem, which remembers the pressed and dragged elements between calls. Small
 * handler components append their element's name and the event to a shared log that the tests
 * compare as text. Real buttons, sliders and scroll views are then mixed in to check that they
 * share the pointer correctly.
 */
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/support/UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {
namespace {

using testing_support::UiFixture;

// Takes part in every kind of pointer event and logs what it received.
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    std::unique_ptr<Component> clone() const override { return std::make_unique<Recorder>(log_); }
    void onPointerDown(PointerData&) override { add("down"); }
    // The x position is logged to show that the event carries the release point, even when that
    // lies far from the element.
    void onPointerUp(PointerData& e) override {
        add("up@" + std::to_string(static_cast<int>(e.position.x)));
    }
    void onPointerClick(PointerData&) override { add("click"); }

protected:
    void add(const std::string& what) { log_->push_back(element().name() + " " + what); }
    std::vector<std::string>* log_;
};

// Handles both press and release but no click, so an element can take a press without being
// clickable.
class DownOnly : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    explicit DownOnly(std::vector<std::string>* log) : log_(log) {}
    std::unique_ptr<Component> clone() const override { return std::make_unique<DownOnly>(log_); }
    void onPointerDown(PointerData&) override { log_->push_back(element().name() + " down"); }
    void onPointerUp(PointerData&) override { log_->push_back(element().name() + " up"); }

private:
    std::vector<std::string>* log_;
};

class Dragger : public Component, public DragHandler {
public:
    explicit Dragger(std::vector<std::string>* log) : log_(log) {}
    std::unique_ptr<Component> clone() const override { return std::make_unique<Dragger>(log_); }
    // Logs where the press began, not where the pointer was when the drag was recognised.
    void onBeginDrag(PointerData& e) override {
        log_->push_back(element().name() + " begin@" + std::to_string(int(e.pressPosition.x)));
    }
    // The delta is the movement since the previous pointer event, not since the press.
    void onDrag(PointerData& e) override {
        log_->push_back(element().name() + " drag+" + std::to_string(int(e.delta.x)));
    }
    void onEndDrag(PointerData&) override { log_->push_back(element().name() + " end"); }

private:
    std::vector<std::string>* log_;
};

class Dropper : public Component, public DropHandler {
public:
    explicit Dropper(std::vector<std::string>* log) : log_(log) {}
    std::unique_ptr<Component> clone() const override { return std::make_unique<Dropper>(log_); }
    void onDrop(PointerData&) override { log_->push_back(element().name() + " drop"); }

private:
    std::vector<std::string>* log_;
};

class Routing : public ::testing::Test {
protected:
    void press(float x, float y) { send(PointerPhase::Down, x, y); }
    void moveTo(float x, float y) { send(PointerPhase::Move, x, y); }
    void release(float x, float y) { send(PointerPhase::Up, x, y); }
    // Layout runs before every event, so hits are tested against rectangles that include whatever
    // the test has added or moved since the last one.
    void send(PointerPhase phase, float x, float y) {
        ui.layOut();
        events.handle(ui.scene, PointerEvent{phase, 0, {x, y}});
    }

    UiFixture ui;
    EventSystem events;
    std::vector<std::string> log;
};

TEST_F(Routing, PressOnAButtonDoesNotReachTheParentsPressHandler) {
    Element* panel = UiFixture::hitBox(*ui.root, "Panel", 0, 0, 500, 500);
    panel->add<DownOnly>(&log);
    Element* button = UiFixture::hitBox(*panel, "Button", 100, 100, 100, 100);
    int clicks = 0;
    button->add<Button>().onClick().listen([&] { ++clicks; });
    // The point lies inside both boxes. The button is the nearer handler and takes the press, so
    // the panel's log stays empty.
    press(150, 150);
    release(150, 150);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.empty());

    press(300, 300);  // beside the button: the panel's own press
    release(300, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"Panel down", "Panel up"}));
}

TEST_F(Routing, ReleaseFarAwayStillReachesThePressedHandlerButDoesNotClick) {
    Element* a = UiFixture::hitBox(*ui.root, "A", 0, 0, 100, 100);
    a->add<Recorder>(&log);
    // The press at (15, 15) hits this child first, then passes up to A, the nearest ancestor with
    // a handler.
    Element* label = UiFixture::hitBox(*a, "Child", 10, 10, 20, 20);  // no handlers of its own
    (void)label;
    press(15, 15);
    // The release goes to the element that took the press, wherever the pointer is. A click also
    // needs the release to land on it.
    release(900, 900);
    EXPECT_EQ(log, (std::vector<std::string>{"A down", "A up@900"}));
    log.clear();
    press(50, 50);
    moveTo(55, 50);  // under the threshold
    release(55, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"A down", "A up@55", "A click"}));
}

TEST_F(Routing, DragStartsOnlyPastTheThreshold) {
    Element* item = UiFixture::hitBox(*ui.root, "Item", 0, 0, 100, 100);
    item->add<Dragger>(&log);
    events.setDragThreshold(30);
    press(10, 10);
    // 39 - 10 = 29 pixels, one short of the threshold.
    moveTo(39, 10);
    EXPECT_TRUE(log.empty());
    // Exactly 30 pixels from the press is enough. The same move sends both the begin and a first
    // drag, whose delta is 40 - 39 = 1.
    moveTo(40, 10);
    moveTo(45, 10);
    release(45, 10);
    EXPECT_EQ(
        log, (std::vector<std::string>{"Item begin@10", "Item drag+1", "Item drag+5", "Item end"}));
}

TEST_F(Routing, DropGoesToTheHandlerUnderTheReleasePointPastNonHitImages) {
    Element* cellA = UiFixture::hitBox(*ui.root, "CellA", 0, 0, 100, 100);
    Element* cellB = UiFixture::hitBox(*ui.root, "CellB", 500, 0, 100, 100);
    cellA->add<Dropper>(&log);
    cellB->add<Dropper>(&log);
    Element* item = UiFixture::hitBox(*cellA, "Item", 0, 0, 100, 100);
    item->add<Dragger>(&log);
    // A picture above cell B that takes no hits does not hide the cell.
    UiFixture::hitBox(*ui.root, "Glass", 450, 0, 300, 300)->get<Image>()->setTakesHits(false);
    press(50, 50);
    // The drag is under way after this move. The release 250 pixels further on sends no extra
    // drag, only the drop and then the end, in that order.
    moveTo(300, 50);
    release(550, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"Item begin@50", "Item drag+250", "CellB drop",
                                             "Item end"}));
}

TEST_F(Routing, HandlersThatDestroyElementsMidEventAreSafe) {
    Element* cell = UiFixture::hitBox(*ui.root, "Cell", 500, 0, 100, 100);
    cell->add<Dropper>(&log);
    Element* item = UiFixture::hitBox(*ui.root, "Item", 0, 0, 100, 100);
    item->add<Dragger>(&log);
    press(50, 50);
    moveTo(100, 50);
    item->destroy();  // gone while it is dragged: no drop, no end-drag
    moveTo(550, 50);
    release(550, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"Item begin@50", "Item drag+50"}));

    Element* button = UiFixture::hitBox(*ui.root, "Button", 0, 300, 100, 100);
    int runs = 0;
    // The first listener destroys the button while its click is still being sent out. Destruction
    // is deferred, so the component and its listener list survive until freeDestroyed, and the
    // second listener can still run.
    button->add<Button>().onClick().listen([&] { button->destroy(); });
    button->get<Button>()->onClick().listen([&] { ++runs; });
    press(50, 350);
    release(50, 350);
    EXPECT_EQ(runs, 1);  // every listener of the click runs, then the button is gone
    EXPECT_EQ(ui.scene.findActive("Button"), nullptr);
    ui.scene.freeDestroyed();
}

TEST_F(Routing, DragOnAButtonInAScrollViewScrollsWithoutClicking) {
    Element* scroll = UiFixture::hitBox(*ui.root, "Scroll", 0, 0, 500, 500);
    scroll->add<ScrollView>();
    // Sits beside the ScrollView on the same element to log the drag, as the scroll view itself
    // leaves no trace in the log. Both receive the events.
    scroll->add<Dragger>(&log);
    Element* button = UiFixture::hitBox(*scroll, "Button", 0, 0, 500, 100);
    int clicks = 0;
    button->add<Button>().onClick().listen([&] { ++clicks; });
    Element* item = UiFixture::hitBox(*scroll, "Item", 0, 200, 100, 100);
    item->add<Dragger>(&log);

    press(50, 50);
    // The pointer moves 30 pixels vertically and stays over the button. The button takes no drags,
    // so the drag goes to the scroll element, and once it has begun the release no longer clicks.
    // The logged x delta is 0.
    moveTo(50, 80);
    release(50, 80);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Scroll begin@50", "Scroll drag+0", "Scroll end"}));
    log.clear();
    // Item has a drag handler of its own, nearer than the scroll element's, so the scroll view
    // gets nothing.
    press(50, 250);
    moveTo(90, 250);
    release(90, 250);
    EXPECT_EQ(log, (std::vector<std::string>{"Item begin@50", "Item drag+40", "Item end"}));
}

TEST_F(Routing, OverlaysTakeHitsFirstByOrderAndClippedContentIsNotHit) {
    Element* low = UiFixture::hitBox(*ui.root, "Low", 0, 0, 100, 100);
    low->add<OverlayLayer>(1);
    Element* high = UiFixture::hitBox(*ui.root, "High", 0, 0, 100, 100);
    high->add<OverlayLayer>(5);
    // Added last and without an overlay, it is above its siblings in plain order, yet both
    // overlays still win over it.
    UiFixture::hitBox(*ui.root, "Plain", 0, 0, 100, 100);
    // hitTest is called directly here, without send, so the test has to lay out the scene itself.
    ui.layOut();
    EXPECT_EQ(EventSystem::hitTest(ui.scene, {50, 50}), high);
    // Order 0 is now below Low's 1. No layout follows, so the new order counts at the very next
    // hit test.
    high->get<OverlayLayer>()->setOrder(0);
    EXPECT_EQ(EventSystem::hitTest(ui.scene, {50, 50}), low);

    Element* viewport = UiFixture::hitBox(*ui.root, "Viewport", 300, 300, 100, 100);
    viewport->setClipsChildren(true);
    // The row covers y 150 to 450 on the screen, but the viewport shows only 300 to 400. A point
    // at y 200 is therefore inside the row and still hits nothing.
    Element* inside = UiFixture::hitBox(*viewport, "Row", 0, -150, 100, 300);
    ui.layOut();
    EXPECT_EQ(EventSystem::hitTest(ui.scene, {350, 350}), inside);
    EXPECT_EQ(EventSystem::hitTest(ui.scene, {350, 200}), nullptr);
}

TEST_F(Routing, PressingAndDraggingASliderMovesItsValue) {
    Element* e = UiFixture::hitBox(*ui.root, "Slider", 100, 0, 400, 50);
    Slider& slider = e->add<Slider>();
    slider.setRange(0, 100);
    std::vector<float> values;
    slider.onValueChanged().listen([&] { values.push_back(slider.value()); });
    // A press alone sets the value: (200 - 100) / 400 = 0.25 of the range, so 25. The move to 300
    // gives 50, and 900 is past the right end and is held at 100. The release adds no change.
    press(200, 25);
    moveTo(300, 25);
    moveTo(900, 25);
    release(900, 25);
    EXPECT_EQ(values, (std::vector<float>{25, 50, 100}));
}

TEST_F(Routing, DraggingAScrollViewMovesItsContentWithinBounds) {
    Element* scroll = UiFixture::hitBox(*ui.root, "Scroll", 0, 0, 500, 500);
    ScrollView& view = scroll->add<ScrollView>();
    Element* content = UiFixture::box(*scroll, "Content", 0, 0, 500, 0);
    UiFixture::pinToTop(*content);
    content->add<ContentSizeFitter>();
    content->add<VerticalLayoutGroup>();
    for (int i = 0; i < 10; ++i) {
        UiFixture::hitBox(*content, "Row" + std::to_string(i), 0, 0, 500, 100);
    }
    // Ten rows of 100 make the content 1000 high in a view of 500, which leaves 500 pixels of
    // travel.
    view.setContent(content);
    press(250, 250);
    // The top edge starts level with the view's at 500, so it moves to 650. A position of 1 is the
    // top, and 150 of 500 pixels bring it to 0.7.
    moveTo(250, 400);  // up by 150 pixels: the content follows
    ui.layOut();
    EXPECT_FLOAT_EQ(content->screenRect().y + content->screenRect().h, 650.0f);
    EXPECT_NEAR(view.normalizedPosition().y, 1.0f - 150.0f / 500.0f, 1e-5);
    moveTo(250, 2000);  // far past the end: held at the bottom
    release(250, 2000);
    ui.layOut();
    EXPECT_FLOAT_EQ(content->screenRect().y, 0.0f);
    EXPECT_FLOAT_EQ(view.normalizedPosition().y, 0.0f);
}

}  // namespace
}  // namespace platform
