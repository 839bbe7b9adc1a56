/*
 * Tests the test harness itself against a tiny screen made here, so that a failure points at the
 * harness and not at the app's content. The fixture writes that screen as JSON into a temporary
 * folder, and the registry supplies the two behaviours the JSON names. Each test opens its own
 * Harness, acts on elements by name and reads the effect back through labels, toggles, a slider or
 * the behaviours' own counters. The last test leaves the tiny screen aside and opens real content
 * folders with the harness's defaults.
 */
#include "support/Harness.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/runtime/Describer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace testing_support {
namespace {

// Counts the clicks of its button into its label.
class Counter : public platform::BehaviourOf<Counter> {
public:
    // The JSON refers to this string twice: as the component's "type" and in the button's call
    // "Counter.bump".
    static constexpr const char* kTypeName = "Counter";
    static void describe(platform::Describer<Counter>& d) {
        // The JSON's "label": "Go/Caption" fills the handle through this field name, and the
        // button's onClick finds the method through the operation name.
        d.field("label", &Counter::label).operation("bump", &Counter::bump);
    }
    void bump() {
        ++clicks;
        label->setText("clicks " + std::to_string(clicks));
    }
    platform::Handle<platform::Label> label;
    int clicks = 0;
};

// Keeps the most touches it saw at once and the last gap between two of them.
class TouchWatcher : public platform::BehaviourOf<TouchWatcher> {
public:
    static constexpr const char* kTypeName = "TouchWatcher";
    static void describe(platform::Describer<TouchWatcher>&) {}
    // The gap is written only while exactly two touches are down, so after the fingers lift it
    // keeps the value of the last frame that had both. It measures x alone, which suits a pinch
    // that spreads sideways.
    void update(float) override {
        const platform::Input& input = runtime().input();
        most = std::max(most, input.touchCount());
        if (input.touchCount() == 2) {
            gap = std::fabs(input.touch(1).position.x - input.touch(0).position.x);
        }
    }
    int most = 0;
    float gap = 0.0f;
};

const platform::BehaviourRegistry& registry() {
    // Built once, on the first call, and alive until the program ends, so the pointer that
    // options() hands out stays valid for each harness. The lambda allows the add calls while the
    // finished registry is const.
    static const platform::BehaviourRegistry r = [] {
        platform::BehaviourRegistry reg;
        reg.add<Counter>();
        reg.add<TouchWatcher>();
        return reg;
    }();
    return r;
}

// A button, a toggle, a slider and a scroll list on a 1080 x 1920 canvas.
const char* kTiny = R"({
  "name": "Tiny",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
  "components": [{"type": "Image", "color": "#FFFFFF"}, {"type": "TouchWatcher"}],
  "children": [
    {"name": "Go", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                            "position": [0, 0], "size": [400, 200]},
     "components": [{"type": "Image", "color": "#3366CC"},
                    {"type": "Counter", "label": "Go/Caption"},
                    {"type": "Button", "onClick": [{"target": "Go", "call": "Counter.bump"}]}],
     "children": [{"name": "Caption", "components": [{"type": "Label", "text": "clicks 0"}]}]},
    {"name": "Switch", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                "size": [200, 200]},
     "components": [{"type": "Image", "color": "#999999"}, {"type": "Toggle"}]},
    {"name": "Level", "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "size": [0, 100]},
     "components": [{"type": "Image", "color": "#DDDDDD"},
                    {"type": "Slider", "min": 0, "max": 10, "wholeNumbers": true,
                     "handle": "Level/Knob"}],
     "children": [{"name": "Knob", "rect": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                            "size": [80, 80]},
                   "components": [{"type": "Image", "color": "#000000"}]}]},
    {"name": "RightEnd", "rect": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5],
                                  "size": [10, 10]}},
    {"name": "List", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                              "size": [0, 600]},
     "components": [{"type": "Image", "color": "#EEEEEE"},
                    {"type": "ScrollView", "content": "List/Content"}],
     "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                                "pivot": [0.5, 1], "size": [0, 3000]}}]}
  ]})";

class HarnessTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one gets its own folder with the
    // screen already in it. A Harness local to a test is destroyed before content_ removes that
    // folder.
    HarnessTest() { content_.write("screens/tiny.json", kTiny); }
    HarnessOptions options() {
        HarnessOptions o;
        o.contentDir = content_.path();
        // The bare name stands for screens/tiny.json under contentDir.
        o.screen = "tiny";
        o.registry = &registry();
        return o;
    }
    TempDir content_;
};

TEST_F(HarnessTest, TapsRunBindingsAndTogglesByName) {
    Harness h(options());
    ASSERT_TRUE(h.opened().ok()) << h.opened().message();
    // Go has no Label of its own: the text comes from its child Caption.
    EXPECT_EQ(h.text("Go"), "clicks 0");
    EXPECT_TRUE(h.tap("Go"));
    EXPECT_TRUE(h.tap("Go"));
    EXPECT_EQ(h.text("Go"), "clicks 2");
    // The result is an optional, so comparing with false also fails if Switch is not seen as a
    // toggle; an empty optional does not equal false. Go shows that empty case below.
    EXPECT_EQ(h.isOn("Switch"), false);
    EXPECT_TRUE(h.tap("Switch"));
    EXPECT_EQ(h.isOn("Switch"), true);
    EXPECT_EQ(h.isOn("Go"), std::nullopt);
    const auto missed = h.tap("Nowhere");
    EXPECT_FALSE(missed);
    EXPECT_STREQ(missed.message(), "no active element named \"Nowhere\"");
}

TEST_F(HarnessTest, DragsAndSwipesGoThroughThePointerRouting) {
    Harness h(options());
    ASSERT_TRUE(h.opened().ok()) << h.opened().message();
    // Level spans the full width and Knob starts at its left end, so a drag to RightEnd covers the
    // whole range from 0 to 10.
    EXPECT_TRUE(h.drag("Knob", "RightEnd"));
    EXPECT_FLOAT_EQ(h.find("Level")->get<platform::Slider>()->value(), 10.0f);
    const float before = h.find("Content")->screenRect().y;
    // Content is 3000 high in a List of 600, which leaves 2400 to scroll, so a swipe of 300 does
    // not run into the end.
    EXPECT_TRUE(h.swipe("List", {0.0f, 300.0f}));  // up: the content follows the finger
    h.frames(1);
    EXPECT_GT(h.find("Content")->screenRect().y, before);
}

TEST_F(HarnessTest, PinchesWithTwoTouchesThatBehavioursSee) {
    Harness h(options());
    ASSERT_TRUE(h.opened().ok()) << h.opened().message();
    EXPECT_TRUE(h.pinch("List", 150.0f));
    const auto* watcher = h.find("Tiny")->get<TouchWatcher>();
    EXPECT_EQ(watcher->most, 2);
    // The fingers start kPinchStartGap apart and spread by 150, so the last frame with both down
    // holds the sum.
    EXPECT_NEAR(watcher->gap, platform::Gestures::kPinchStartGap + 150.0f, 0.5f);
}

TEST_F(HarnessTest, WaitsOnTheFixedClockAndTakesScreenshots) {
    HarnessOptions o = options();
    o.width = 270;
    o.height = 480;
    Harness h(o);
    // The clock may already have advanced while the harness opened, so the wait is measured as a
    // difference.
    const double start = h.backend().now();
    h.waitSeconds(0.5);
    // A real sleep could not hit half a second to within 1e-9; the harness advances its own clock
    // by frames.
    EXPECT_NEAR(h.backend().now() - start, 0.5, 1e-9);
    EXPECT_TRUE(std::filesystem::is_directory(h.dataDir()));
    const auto file = h.dataDir() / "shot.png";
    ASSERT_TRUE(h.screenshot(file));
    // The file is decoded again to show that it is a readable image of the window's 270 x 480
    // pixels, not of the 1080 x 1920 canvas. The caller owns the surface and frees it below.
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 270);
    EXPECT_EQ(shot->h, 480);
    SDL_FreeSurface(shot);
}

TEST_F(HarnessTest, ReportsAScreenThatDoesNotOpen) {
    HarnessOptions o = options();
    o.screen = "absent";
    // Construction survives a screen that has no file; the failure is reported by opened().
    Harness h(o);
    EXPECT_FALSE(h.opened().ok());
}

// The bundled content's start screen and the platform demo screen open with the app's
// behaviours.
TEST(Harness, BootsTheBundledStartScreenAndThePlatformDemo) {
    for (const std::filesystem::path& content :
         {std::filesystem::path(EXAM_CONTENT_DIR),
          std::filesystem::path(EXAM_TEST_DATA_DIR) / "platform-demo"}) {
        HarnessOptions o;
        o.contentDir = content;
        Harness h(o);
        EXPECT_TRUE(h.opened().ok()) << content << ": " << h.opened().message();
        // No frame is asked for here, so opening alone must have rendered at least one.
        EXPECT_GT(h.runtime().framesRendered(), 0U);
    }
}

}  // namespace
}  // namespace testing_support
