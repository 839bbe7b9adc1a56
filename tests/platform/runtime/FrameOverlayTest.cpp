/*
 * Checks how the runtime shares frames and pointer events between an overlay and the scene below
 * it. A press is offered to the overlay first, and whoever takes the Down also gets the events up
 * to its release. StripOverlay records what it is given, while a full-screen button in
 * OverlayFixture counts the clicks that reach the scene. The recorder of the fake backend shows
 * what was drawn and how often.
 */
#include "platform/render/FrameOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/RuntimeFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace platform {
namespace {

using testing_support::RuntimeFixture;

// Takes every press in the bottom 100 pixels, or every event at all while `modal`; draws one
// strip and says it changed while `dirty`.
class StripOverlay : public FrameOverlay {
public:
    void update(double now) override { updates.push_back(now); }
    void setScreenMetrics(Vec2 screenSizePx, float dpi) override {
        screen = screenSizePx;
        density = dpi;
    }
    // The return value matters on Down, where it claims the press. A refused Down is not recorded,
    // but any later phase is, even outside the strip. An empty list therefore proves that the
    // overlay was offered nothing of a press it had not taken.
    bool handlePointer(const PointerEvent& event) override {
        const bool mine = modal || (event.phase == PointerPhase::Down && event.position.y < 100);
        if (mine || event.phase != PointerPhase::Down) {
            seen.push_back(event.phase);
        }
        return mine;
    }
    void render(Painter& painter, TextEngine&, Vec2 screenSizePx, float) override {
        painter.fillRect({0, 0, screenSizePx.x, 100}, {});
        // Without this needsRender would stay true, and frames in which nothing changed would
        // still be drawn.
        dirty = false;
    }
    bool needsRender() const override { return dirty; }

    bool modal = false;
    bool dirty = true;
    std::vector<double> updates;
    std::vector<PointerPhase> seen;
    Vec2 screen;
    float density = 0.0f;
};

// The button fills the screen, strip included, so a press the overlay does not take becomes a
// click wherever it lands. The overlay is handed over by reference and remains a member here,
// where tests can read and change it.
struct OverlayFixture : RuntimeFixture {
    OverlayFixture() {
        Element* root = runtime.scene().addRoot(std::make_unique<Element>("Whole"));
        root->editTransform().anchorMin = {0, 0};
        root->editTransform().anchorMax = {1, 1};
        root->editTransform().sizeDelta = {0, 0};
        root->add<Image>();
        root->add<Button>().onClick().listen([this] { ++clicks; });
        runtime.addOverlay(overlay);
    }
    void pointer(PointerPhase phase, Vec2 at) {
        InputEvent e;
        e.pointer = {phase, 0, at};
        runtime.inject(e);
        runtime.runFrame();
    }

    StripOverlay overlay;
    int clicks = 0;
};

// The Up at y = 900 lies outside the strip, and handlePointer returns false for it. It still goes
// to the overlay, because the Down at y = 50 was claimed.
TEST(FrameOverlay, TakesItsPressesWholeAndLeavesTheRestToTheScene) {
    OverlayFixture fx;
    fx.pointer(PointerPhase::Down, {500, 50});
    EXPECT_EQ(fx.runtime.input().touchCount(), 0);  // touch readers never see it either
    fx.pointer(PointerPhase::Up, {500, 900});       // released over the scene: still the overlay's
    EXPECT_EQ(fx.clicks, 0);
    EXPECT_EQ(fx.overlay.seen, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Up}));

    fx.tap({500, 900});
    EXPECT_EQ(fx.clicks, 1);
}

TEST(FrameOverlay, APressTheSceneTookEndsInTheSceneWhenTheOverlayTurnsModal) {
    OverlayFixture fx;
    fx.pointer(PointerPhase::Down, {500, 900});
    EXPECT_EQ(fx.runtime.input().touchCount(), 1);
    // The overlay turns modal between Down and Up, so it would claim the Up if it were asked. The
    // empty record below shows that it is not.
    fx.overlay.modal = true;
    fx.pointer(PointerPhase::Up, {500, 900});
    fx.runtime.runFrame();
    EXPECT_EQ(fx.runtime.input().touchCount(), 0);  // no touch left stuck under the overlay
    EXPECT_TRUE(fx.overlay.seen.empty());

    fx.tap({500, 900});
    EXPECT_EQ(fx.clicks, 1);  // the press before it; the modal overlay takes the next tap
    EXPECT_EQ(fx.overlay.seen, (std::vector<PointerPhase>{PointerPhase::Down, PointerPhase::Up}));
}

TEST(FrameOverlay, IsUpdatedWithTheFrameClockAndToldTheScreen) {
    OverlayFixture fx;
    // No frame has run yet, so these values came when the overlay was added, not with a first
    // update.
    EXPECT_EQ(fx.overlay.screen, (Vec2{1080, 1920}));
    EXPECT_EQ(fx.overlay.density, 160.0f);
    fx.frames(3);
    ASSERT_EQ(fx.overlay.updates.size(), 3u);
    // Three frames give exactly three updates, the last at the runtime's own time, with steps of a
    // sixtieth of a second.
    EXPECT_DOUBLE_EQ(fx.overlay.updates.back(), fx.runtime.time());
    EXPECT_DOUBLE_EQ(fx.overlay.updates[1] - fx.overlay.updates[0], 1.0 / 60.0);

    // The new backend size is announced by a Resize event, and the overlay has to know it after
    // the next frame.
    fx.backend.size = {720, 1280};
    InputEvent resize;
    resize.kind = InputEvent::Kind::Resize;
    fx.runtime.inject(resize);
    fx.frames(1);
    EXPECT_EQ(fx.overlay.screen, (Vec2{720, 1280}));
}

TEST(FrameOverlay, IsDrawnOverTheSceneAndAChangeForcesAFrame) {
    OverlayFixture fx;
    fx.frames(1);
    const auto& calls = fx.backend.recorder.calls;
    ASSERT_FALSE(calls.empty());
    // The last call recorded lies on top. Here it is the strip's fill, 1080 wide and 100 high.
    EXPECT_EQ(calls.back().kind, "fill");
    EXPECT_EQ(calls.back().rect, (Rect{0, 0, 1080, 100}));
    EXPECT_GT(calls.size(), 1u);  // the scene's image first

    // The recorder counts frames that were really drawn. Two idle frames leave the count as it is,
    // and setting dirty adds exactly one although the scene has not changed.
    const int frames = fx.backend.recorder.frames;
    fx.frames(2);  // nothing changed
    EXPECT_EQ(fx.backend.recorder.frames, frames);
    fx.overlay.dirty = true;
    fx.frames(1);
    EXPECT_EQ(fx.backend.recorder.frames, frames + 1);
}

TEST(FrameOverlay, ARemovedOverlayIsNeitherUpdatedNorOfferedPresses) {
    OverlayFixture fx;
    // A modal overlay would take the tap anywhere, and the tap also falls inside the strip. The
    // click can only arrive if the overlay is no longer asked.
    fx.overlay.modal = true;
    fx.runtime.removeOverlay(fx.overlay);
    const std::size_t updates = fx.overlay.updates.size();
    fx.tap({500, 50});
    EXPECT_EQ(fx.clicks, 1);
    EXPECT_EQ(fx.overlay.updates.size(), updates);
}

}  // namespace
}  // namespace platform
