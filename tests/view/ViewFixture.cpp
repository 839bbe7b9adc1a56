/*
 * Supplies the view tests with content directories, harness options and small readers for screen
 * state. One fixture writes a compact screen and copies in just the icons it names; the other
 * copies the whole bundled content and adds a boot screen. The options functions point a harness
 * at the fixture's own directory, so a fixture should outlive the harness using it. Opening the
 * practice screen is a second stage that needs a harness already booted with a Settings in place.
 */
#include "view/ViewFixture.h"

#include "practice/GameControl.h"
#include "platform/ui/Image.h"

namespace testing_support {
namespace {

// The two bars are 150 high each and stacked from the top edge, filling 300, which is why the
// panel's top offset is -300. Raised by 350, the lower bar's bottom edge ends 50 above the screen.
// The menu button reaches the slide by naming SwipeArea and TapDetect.showMenu, so renaming that
// element or moving the component means changing the onClick entry too.
const char* kScreen = R"({
  "name": "Root",
  "components": [{"type": "Settings"}, {"type": "Image", "color": "#FFFFFF"}],
  "children": [
    {"name": "SwipeArea", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Image", "color": "#F4F4F4"},
                    {"type": "TapDetect", "upArrow": "icon-menu-up",
                     "downArrow": "icon-menu-down"}],
     "children": [
       {"name": "PanelQuestion",
        "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [20, 200],
                 "offsetMax": [-20, -300]},
        "components": [{"type": "Image", "color": "#DDE6F0", "takesHits": false}]}]},
    {"name": "UI", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                            "size": [0, 150]},
     "components": [{"type": "Image", "color": "#2A5DB0"}]},
    {"name": "UI2", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                             "position": [0, -150], "size": [0, 150]},
     "components": [{"type": "Image", "color": "#4F7FD0"}]},
    {"name": "showMenu", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                  "size": [150, 150]},
     "components": [{"type": "Image", "picture": "icon-menu-up"},
                    {"type": "Button",
                     "onClick": [{"target": "SwipeArea", "call": "TapDetect.showMenu"}]}]},
    {"name": "swipeIcon", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                   "size": [150, 150]},
     "components": [{"type": "Image", "picture": "icon-swipe"},
                    {"type": "swipeIcon", "swipeEnable": "icon-check",
                     "swipeDisable": "icon-cross"},
                    {"type": "Button",
                     "onClick": [{"target": "swipeIcon", "call": "swipeIcon.clickSwipeIcon"}]}]},
    {"name": "canvasImage", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "UIZoomImage"}],
     "children": [
       {"name": "EnlargeImage", "rect": {"size": [600, 600]},
        "components": [{"type": "Image", "picture": "icon-zoom-in"}]}]}
  ]})";

}  // namespace

ViewFixture::ViewFixture() {
    content_.write("screens/view.json", kScreen);
    // copy_file does not create missing parent directories, so this has to come before the loop.
    std::filesystem::create_directories(content_.path() / "images");
    // These are the six pictures the layout above names; a new picture there needs an entry here.
    // A missing source file makes copy_file throw, which stops the test during setup.
    for (const char* icon : {"icon-menu-up", "icon-menu-down", "icon-swipe", "icon-check",
                             "icon-cross", "icon-zoom-in"}) {
        const std::string file = std::string(icon) + ".png";
        std::filesystem::copy_file(std::filesystem::path(EXAM_CONTENT_DIR) / "images" / file,
                                   content_.path() / "images" / file);
    }
}

HarnessOptions ViewFixture::options() const {
    HarnessOptions o;
    o.contentDir = content_.path();
    // Matches screens/view.json, written by the constructor.
    o.screen = "view";
    return o;
}

PracticeContent::PracticeContent() {
    // The target directory already exists, so the bundled tree is merged into it, subdirectories
    // included.
    std::filesystem::copy(EXAM_CONTENT_DIR, content_.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    // Written after the copy, so that the overwriting copy cannot replace it.
    content_.write(
        "screens/view-boot.json",
        R"({"name": "Boot", "components": [{"type": "Settings"}, {"type": "AdControl"}]})");
}

HarnessOptions PracticeContent::options(int width, int height) const {
    HarnessOptions o;
    o.contentDir = content_.path();
    o.screen = "view-boot";
    o.width = width;
    o.height = height;
    return o;
}

::testing::AssertionResult openPractice(Harness& h, const std::string& startFileName, bool isNew) {
    // Settings comes from the boot screen, so the harness must have opened that before this call.
    if (exam::Settings::control == nullptr) {
        return ::testing::AssertionFailure() << "no Settings";
    }
    // Both choices are stored before the load so that they are in place when the practice screen
    // starts.
    exam::Settings::control->startFileName = startFileName;
    exam::Settings::control->isNewExam = isNew;
    if (const platform::Status s = h.runtime().loadScreen("practice"); !s) {
        return ::testing::AssertionFailure() << s.message();
    }
    // A successful load status alone is not taken as proof; the screen gets two frames to start,
    // and then its name and its GameControl are both checked.
    h.frames(2);
    if (h.runtime().screenName() != "practice" || exam::GameControl::control == nullptr) {
        return ::testing::AssertionFailure() << "the practice screen did not open";
    }
    return ::testing::AssertionSuccess();
}

float localY(Harness& h, const char* name) {
    const platform::Element* e = h.find(name);
    // A missing element yields a value far outside any layout, so it cannot pass for a real
    // position such as 0 or -150.
    return e ? e->localPosition().y : -1.0e9f;
}

std::string pictureOf(Harness& h, const char* name) {
    const platform::Element* e = h.find(name);
    const platform::Image* image = e ? e->get<platform::Image>() : nullptr;
    // A missing element and an element without an image both give an empty string, so compare with
    // a real picture name to tell success from absence.
    return image ? image->resourceName() : std::string();
}

}  // namespace testing_support
