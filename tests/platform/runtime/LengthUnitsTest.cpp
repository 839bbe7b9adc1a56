#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/FixedMetricText.h"
#include "platform/runtime/LayoutBuild.h"
#include "platform/runtime/RuntimeFixture.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/Scene.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {
namespace {

using testing_support::RuntimeFixture;

// A bar 100 dp wide and 40 dp high at the top left, with 16 sp text.
std::string bar(const char* units) {
    return std::string(R"({)") + units + R"("name": "Root",
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [
      {"name": "Bar", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                               "size": [100, 40], "maxWidth": 80},
       "components": [{"type": "Label", "text": "Hi", "fontSize": 16}]},
      {"name": "Stack", "components": [{"type": "VerticalLayoutGroup", "spacing": 4,
                                         "padding": 2}]}]})";
}

std::unique_ptr<Element> build(const std::string& text) {
    auto built = LayoutBuild::buildAll("screens/s.json", text, {&RuntimeFixture::registry(), {}});
    EXPECT_TRUE(built) << (built ? "" : built.error().message);
    return built ? std::move(built).value() : nullptr;
}

struct Screen {
    float w;
    float h;
    float dpi;
};

// Pixels of the bar on each screen: dp keep their size in pixels at one density, whatever the
// screen's height; layout units follow the height.
TEST(LengthUnits, DpFollowTheDensityAndLayoutUnitsTheScreensHeight) {
    struct Case {
        Screen screen;
        bool dp;
        float widthPx;  // the bar's: 80 (its maxWidth) of 100
        int fontPx;
    };
    const Case cases[] = {
        {{1080, 1920, 420}, true, 80 * 2.625f, 42},   // the reference phone: 2.625 px a dp
        {{2400, 1080, 420}, true, 80 * 2.625f, 42},   // turned: the same size
        {{2048, 1536, 320}, true, 80 * 2.0f, 32},     // a tablet: 2 px a dp
        {{1080, 1920, 420}, false, 80.0f, 16},        // layout units: 1 px each at 1920 high
        {{2400, 1080, 420}, false, 80 * 0.5625f, 9},  // and smaller on a lower screen
    };
    for (const Case& c : cases) {
        Scene scene;
        scene.setScreen({c.screen.w, c.screen.h}, c.screen.dpi);
        FixedMetricText text;
        scene.setText(&text);
        Element* root = scene.addRoot(build(bar(c.dp ? R"("units": "dp", )" : "")));
        ASSERT_NE(root, nullptr);
        LayoutPass::run(scene);
        const Element& b = *root->findPath("Bar");
        EXPECT_FLOAT_EQ(b.screenRect().w, c.widthPx) << c.screen.w << "x" << c.screen.h;
        EXPECT_FLOAT_EQ(b.screenRect().h, c.widthPx / 2.0f) << c.screen.w << "x" << c.screen.h;
        EXPECT_EQ(b.get<Label>()->pixelFontSize(), c.fontPx) << c.screen.w << "x" << c.screen.h;
        const auto* group = root->findPath("Stack")->get<VerticalLayoutGroup>();
        const float k = c.dp ? Scene::kReferenceUnitsPerDp : 1.0f;
        EXPECT_FLOAT_EQ(group->spacing(), 4 * k);
        EXPECT_FLOAT_EQ(group->padding().left, 2 * k);
    }
}

// A turn or a new density lays the dp elements out again at their size in dp.
TEST(LengthUnits, ATurnKeepsTheDpAndAResizeOfTheDensityFollows) {
    Scene scene;
    scene.setScreen({1080, 1920}, 420);
    Element* root = scene.addRoot(build(bar(R"("units": "dp", )")));
    ASSERT_NE(root, nullptr);
    const Element& b = *root->findPath("Bar");
    for (const Screen& s : {Screen{1080, 1920, 420}, Screen{1920, 1080, 420},
                            Screen{1920, 1080, 160}, Screen{1080, 1920, 420}}) {
        scene.setScreen({s.w, s.h}, s.dpi);
        LayoutPass::run(scene);
        EXPECT_FLOAT_EQ(b.screenRect().w, 80 * s.dpi / 160) << s.w << "x" << s.h << " " << s.dpi;
        EXPECT_FLOAT_EQ(b.screenRect().y + b.screenRect().h, s.h);  // still at the top
    }
}

// A template keeps its own file's unit wherever its copy goes.
TEST(LengthUnits, ATemplatesCopyKeepsItsFilesUnit) {
    Scene scene;
    scene.setScreen({2400, 1080}, 420);
    Element* screen = scene.addRoot(build(bar("")));
    const std::unique_ptr<Element> dpTemplate = build(bar(R"("units": "dp", )"));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(dpTemplate, nullptr);
    Element* copy = screen->appendChild(dpTemplate->findPath("Bar")->clone());
    Element* layoutCopy = screen->appendChild(screen->findPath("Bar")->clone());
    LayoutPass::run(scene);
    EXPECT_EQ(copy->units(), LengthUnits::Dp);
    EXPECT_FLOAT_EQ(copy->screenRect().w, 80 * 2.625f);
    EXPECT_FLOAT_EQ(layoutCopy->screenRect().w, 80 * 0.5625f);
}

TEST(LengthUnits, OnlyTheRootNamesAKnownUnit) {
    const LayoutContext context{&RuntimeFixture::registry(), {}};
    const auto inner =
        LayoutBuild::buildAll("screens/s.json", R"({"children": [{"units": "dp"}]})", context);
    ASSERT_FALSE(inner);
    EXPECT_EQ(inner.error().message,
              "screens/s.json: /children/0/units: only the root element names the units");
    const auto unknown = LayoutBuild::buildAll("screens/s.json", R"({"units": "px"})", context);
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().message, "screens/s.json: /units: must be \"dp\" or \"layout\"");
}

}  // namespace
}  // namespace platform
