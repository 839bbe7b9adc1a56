#include "platform/ui/SceneRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/support/RecordingPainter.h"
#include "platform/support/UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/ScrollView.h"

namespace platform {
namespace {

using testing_support::RecordingPainter;
using testing_support::UiFixture;

void addText(Element& parent, const std::string& text, float x, float y) {
    UiFixture::box(parent, text, x, y, 200, 50)->add<Label>(text);
}

TEST(SceneRenderer, DrawsInHierarchyOrderWithOverlaysOnTopByOrder) {
    UiFixture ui;
    Element* high = UiFixture::box(*ui.root, "High", 0, 0, 100, 100);
    high->add<OverlayLayer>(100);
    addText(*high, "high", 0, 0);
    Element* low = UiFixture::box(*ui.root, "Low", 0, 0, 100, 100);
    low->add<OverlayLayer>(5);
    addText(*low, "low", 0, 0);
    addText(*ui.root, "first", 0, 0);
    addText(*ui.root, "second", 0, 0);
    ui.layOut();
    RecordingPainter painter;
    SceneRenderer().render(ui.scene, painter, {});
    EXPECT_EQ(painter.texts(), (std::vector<std::string>{"first", "second", "low", "high"}));
}

TEST(SceneRenderer, ClipsScrollViewportsAndSkipsWhatLiesOutside) {
    UiFixture ui;
    Element* scroll = UiFixture::box(*ui.root, "Scroll", 0, 0, 500, 500);
    scroll->add<ScrollView>();
    addText(*scroll, "inside", 0, 100);
    addText(*scroll, "below", 0, -400);
    addText(*ui.root, "offscreen", 2000, 0);
    ui.layOut();
    RecordingPainter painter;
    SceneRenderer().render(ui.scene, painter, {});
    ASSERT_EQ(painter.calls.size(), 3u);
    EXPECT_EQ(painter.calls[0].kind, "push");
    EXPECT_EQ(painter.calls[0].rect, (Rect{0, 0, 500, 500}));
    EXPECT_EQ(painter.calls[1].text, "inside");
    EXPECT_EQ(painter.calls[2].kind, "pop");
}

// A screen's opaque background over panels behind it: what lies under a fill of the whole
// screen is not drawn; a fill that leaves an edge free, or lets anything through, hides nothing;
// overlays under it are still drawn on top. A frame so covered may leave out its clear.
TEST(SceneRenderer, SkipsWhatAnOpaqueFillOfTheWholeScreenHides) {
    struct Case {
        const char* name;
        float x, w, alpha;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"whole screen, opaque", 0, 1080, 1.0f, {"over", "overlay"}},
        {"one pixel short", 1, 1080, 1.0f, {"under", "over", "overlay"}},
        {"translucent", 0, 1080, 0.5f, {"under", "over", "overlay"}},
    };
    for (const Case& c : cases) {
        UiFixture ui;
        Element* panel = UiFixture::box(*ui.root, "Panel", 0, 0, 1080, 1920);
        panel->add<Image>();
        addText(*panel, "under", 0, 0);
        Element* overlay = UiFixture::box(*panel, "Overlay", 0, 0, 100, 100);
        overlay->add<OverlayLayer>(1);
        addText(*overlay, "overlay", 0, 0);
        Element* page = UiFixture::box(*ui.root, "Page", c.x, 0, c.w, 1920);
        page->add<Image>().setColor({1, 1, 1, c.alpha});
        addText(*page, "over", 0, 0);
        ui.layOut();
        RecordingPainter painter;
        SceneRenderer().render(ui.scene, painter, {});
        EXPECT_EQ(painter.texts(), c.texts) << c.name;
        const auto fills = std::count_if(painter.calls.begin(), painter.calls.end(),
                                         [](const auto& call) { return call.kind == "fill"; });
        EXPECT_EQ(fills, c.texts.size() == 3 ? 2 : 1) << c.name;
        EXPECT_TRUE(painter.covered) << c.name;  // by the page or by the panel under it
    }
}

TEST(SceneRenderer, ClearsAFrameThatNoOpaqueFillCovers) {
    for (const float alpha : {0.5f, 1.0f}) {
        UiFixture ui;
        Element* page = UiFixture::box(*ui.root, "Page", 0, 0, 1080, alpha < 1.0f ? 1920 : 1919);
        page->add<Image>().setColor({1, 1, 1, alpha});
        ui.layOut();
        RecordingPainter painter;
        SceneRenderer().render(ui.scene, painter, {});
        EXPECT_FALSE(painter.covered) << alpha;
        EXPECT_EQ(painter.frames, 1);
    }
}

// A page's panel over the middle of a screen's background: the background is painted only above
// and below the panel (with a pixel under its edges, so that no rounding leaves a seam); a
// small fill or one under a translucent panel is painted whole.
TEST(SceneRenderer, PaintsALargeFillOnlyWhereNoLaterOpaqueFillLies) {
    struct Case {
        const char* name;
        float panelAlpha;
        float boxW;
        std::vector<Rect> fills;
    };
    const Case cases[] = {
        {"opaque panel",
         1.0f,
         1080,
         {{0, 0, 1080, 201}, {0, 1499, 1080, 421}, {0, 200, 1080, 1300}}},
        {"translucent panel", 0.5f, 1080, {{0, 0, 1080, 1920}, {0, 200, 1080, 1300}}},
        {"panel too small to count", 1.0f, 90, {{0, 0, 1080, 1920}, {0, 200, 90, 1300}}},
    };
    for (const Case& c : cases) {
        UiFixture ui;
        UiFixture::box(*ui.root, "Background", 0, 0, 1080, 1920)->add<Image>();
        Element* panel = UiFixture::box(*ui.root, "Panel", 0, 200, c.boxW, 1300);
        panel->add<Image>().setColor({1, 1, 1, c.panelAlpha});
        ui.layOut();
        RecordingPainter painter;
        SceneRenderer().render(ui.scene, painter, {});
        std::vector<Rect> fills;
        for (const auto& call : painter.calls) {
            if (call.kind == "fill") {
                fills.push_back(call.rect);
            }
        }
        EXPECT_EQ(fills, c.fills) << c.name;
    }
}

}  // namespace
}  // namespace platform
