/*
 * Checks the layout pass that turns anchors, scales, layout groups and size fitters into screen
 * rectangles. The tests build a hierarchy, run the pass, and compare rectangles measured from the
 * lower left with y growing upwards. A pass does work only when something has changed since the
 * last one, so the tests alter a setting and lay out again before reading results.
 */
#include "platform/ui/LayoutPass.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/support/UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {
namespace {

using testing_support::UiFixture;

// Font size 40 at one pixel per unit: 20 units per character, lines 50 apart.
Label& addLabel(Element& parent, const std::string& name, const std::string& text, float w,
                float h) {
    Label& label = UiFixture::box(parent, name, 0, 0, w, h)->add<Label>(text);
    label.setFontSize(40);
    return label;
}

TEST(LayoutPass, CanvasIs1920UnitsHigh) {
    UiFixture ui;
    ui.scene.setScreen({1440.0f, 2560.0f}, 480.0f);
    Element* e = UiFixture::box(*ui.root, "E", 100, 200, 300, 400);
    ui.layOut();
    // The height is fixed at 1920 units and the width follows the screen's shape: 1440 * 1920 /
    // 2560 = 1080.
    EXPECT_FLOAT_EQ(ui.scene.canvasRect().w, 1080.0f);
    const float s = 2560.0f / 1920.0f;
    EXPECT_NEAR(e->screenRect().x, 100 * s, 1e-3);
    EXPECT_NEAR(e->screenRect().y, 200 * s, 1e-3);
    EXPECT_NEAR(e->screenRect().h, 400 * s, 1e-3);
    // The scale multiplies the laid-out size: 300 * 2 = 600 units wide and 400 * 0.5 = 200 high,
    // before the conversion to pixels.
    e->editTransform().localScale = {2.0f, 0.5f, 1.0f};
    ui.layOut();
    EXPECT_NEAR(e->screenRect().w, 600 * s, 1e-3);
    EXPECT_NEAR(e->screenRect().h, 200 * s, 1e-3);
}

TEST(LayoutPass, RunsOnlyWhenSomethingIsDirty) {
    UiFixture ui;
    Label& label = addLabel(*ui.root, "L", "one two three", 140, 50);
    EXPECT_TRUE(LayoutPass::run(ui.scene));
    EXPECT_FALSE(LayoutPass::run(ui.scene));
    EXPECT_EQ(label.lineCount(), 2);  // "one two" / "three" at 7 characters a line
    label.setText("one");
    EXPECT_TRUE(ui.scene.layoutDirty());
    ui.layOut();
    EXPECT_EQ(label.lineCount(), 1);
}

class VerticalGroup : public ::testing::Test {
protected:
    VerticalGroup() {
        panel = UiFixture::box(*ui.root, "Panel", 0, 0, 500, 1000);
        group = &panel->add<VerticalLayoutGroup>();
        // The order is left, right, top, bottom, as the expected rectangles below show.
        group->setPadding({10, 30, 20, 5});
        group->setSpacing(15);
        a = &addLabel(*panel, "A", "aaaa bbbb cccc", 100, 100);  // 3 lines at 460 wide? no: 1
        b = UiFixture::box(*panel, "B", 0, 0, 200, 80);
    }

    UiFixture ui;
    Element* panel;
    VerticalLayoutGroup* group;
    Label* a;
    Element* b;
};

TEST_F(VerticalGroup, StacksChildrenFromTheTopWithPaddingAndSpacing) {
    ui.layOut();
    // Widths controlled: 500 - 10 - 30 = 460. Heights their own: 100 and 80.
    EXPECT_EQ(a->element().screenRect(), (Rect{10, 880, 460, 100}));
    // The first child's top is at 1000 - 20 = 980 and its bottom at 880; the second starts 15
    // lower, so 880 - 15 - 80 = 785.
    EXPECT_EQ(b->screenRect(), (Rect{10, 785, 460, 80}));
}

TEST_F(VerticalGroup, ControlledHeightsComeFromLabelLines) {
    group->setControlChildSize(true, true);
    a->setText("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk");  // 55 chars, 23 a line
    ui.layOut();
    // Four words take 19 characters and a fifth would need 24, so the eleven words break as 4, 4
    // and 3. Three lines of 50 make the height 150.
    EXPECT_EQ(a->lineCount(), 3);
    EXPECT_EQ(a->element().screenRect(), (Rect{10, 830, 460, 150}));
    EXPECT_EQ(b->screenRect().y, 830 - 15 - 80);  // no label: its own height
}

TEST_F(VerticalGroup, RelaysOutWhenSpacingOrActivityChanges) {
    ui.layOut();
    group->setSpacing(60);
    ui.layOut();
    EXPECT_EQ(b->screenRect().y, 880 - 60 - 80);
    // An inactive child takes up neither height nor spacing, so B moves to the top of the panel.
    a->element().setActive(false);
    ui.layOut();
    EXPECT_EQ(b->screenRect().y, 1000 - 20 - 80);
}

TEST_F(VerticalGroup, AlignsNarrowChildrenWhenWidthIsNotControlled) {
    group->setControlChildSize(false, false);
    group->setChildAlignment(HAlign::Center, VAlign::Bottom);
    ui.layOut();
    // Stack 100 + 15 + 80 = 195 sits on the bottom padding of 5.
    EXPECT_EQ(b->screenRect(), (Rect{10 + 130, 5, 200, 80}));
    EXPECT_EQ(a->element().screenRect(), (Rect{10 + 180, 100, 100, 100}));
}

TEST(LayoutPass, SizeFitterGrowsScrollContentWithItsChildren) {
    UiFixture ui;
    Element* scroll = UiFixture::box(*ui.root, "Scroll", 0, 0, 600, 400);
    ScrollView& view = scroll->add<ScrollView>();
    Element* content = UiFixture::box(*scroll, "Content", 0, 0, 600, 0);
    UiFixture::pinToTop(*content);
    content->add<ContentSizeFitter>();
    auto& group = content->add<VerticalLayoutGroup>();
    group.setSpacing(10);
    view.setContent(content);
    for (int i = 0; i < 5; ++i) {
        UiFixture::box(*content, "Item" + std::to_string(i), 0, 0, 100, 100);
    }
    ui.layOut();
    // Five items of 100 and four gaps of 10.
    EXPECT_FLOAT_EQ(content->rect().h, 540.0f);
    EXPECT_EQ(content->child(0)->screenRect(), (Rect{0, 300, 600, 100}));
    EXPECT_FLOAT_EQ(view.normalizedPosition().y, 1.0f);

    view.setNormalizedPosition({0, 0});
    ui.layOut();
    EXPECT_FLOAT_EQ(content->screenRect().y, 0.0f);  // bottom edges meet
    EXPECT_FLOAT_EQ(view.normalizedPosition().y, 0.0f);

    UiFixture::box(*content, "Item5", 0, 0, 100, 100);
    // Set while the content still has its old height of 540. The position at the top holds after
    // the next layout because the content is pinned there and grows downwards to 6 * 100 + 5 * 10
    // = 650.
    view.setNormalizedPosition({0, 1});
    ui.layOut();
    EXPECT_FLOAT_EQ(content->rect().h, 650.0f);
    EXPECT_FLOAT_EQ(content->screenRect().y + content->screenRect().h, 400.0f);
}

}  // namespace
}  // namespace platform
