#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct AnchorCase {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

class AnchorMath : public ::testing::TestWithParam<AnchorCase> {};

// Parent rectangle in its own space: 1000 x 500 with its pivot at the centre.
TEST_P(AnchorMath, PlacesTheRectangle) {
    const AnchorCase& c = GetParam();
    RectTransform t;
    t.anchorMin = c.anchorMin;
    t.anchorMax = c.anchorMax;
    t.pivot = c.pivot;
    t.anchoredPosition = c.anchoredPosition;
    t.sizeDelta = c.sizeDelta;
    EXPECT_EQ(t.rectIn({-500.0f, -250.0f, 1000.0f, 500.0f}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorMath,
    ::testing::Values(
        // Centred point anchors: the pivot sits at the parent's centre plus the position.
        AnchorCase{
            {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {-40, -5, 100, 50}},
        // Stretched: the size delta is added to the parent's size.
        AnchorCase{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-490, -230, 980, 460}},
        // Top-left anchor, pivot at the top-left corner, moved down.
        AnchorCase{{0, 1}, {0, 1}, {0, 1}, {30, -60}, {200, 100}, {-470, 90, 200, 100}},
        // Bottom centre anchor with pivot at the bottom (navigation arrows).
        AnchorCase{
            {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-350, 140}, {100, 100}, {-400, -110, 100, 100}},
        // Horizontal stretch, fixed height at the top.
        AnchorCase{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300}, {-500, -50, 1000, 300}}));

TEST(RectTransform, DerivesOffsetsFromPositionSizeAndPivot) {
    RectTransform t;
    t.pivot = {0.25f, 1.0f};
    t.anchoredPosition = {100, 50};
    t.sizeDelta = {40, 20};
    EXPECT_EQ(t.offsetMin(), (Vec2{90, 30}));
    EXPECT_EQ(t.offsetMax(), (Vec2{130, 50}));

    t.setOffsetMax({150, 80});  // the lower-left corner stays
    EXPECT_EQ(t.offsetMin(), (Vec2{90, 30}));
    EXPECT_EQ(t.sizeDelta, (Vec2{60, 50}));
    t.setOffsetMin({0, 0});
    EXPECT_EQ(t.offsetMax(), (Vec2{150, 80}));
}

TEST(RectTransform, LocalPositionIsThePivotRelativeToTheParentPivot) {
    const Rect parent{-500.0f, -250.0f, 1000.0f, 500.0f};
    RectTransform t;
    t.anchorMin = {0, 1};
    t.anchorMax = {0, 1};
    t.anchoredPosition = {30, -60};
    EXPECT_EQ(t.localPositionIn(parent), (Vec2{-470, 190}));
    t.setLocalPositionIn(parent, {0, 0});
    EXPECT_EQ(t.anchoredPosition, (Vec2{500, -250}));
    EXPECT_EQ(t.localPositionIn(parent), (Vec2{0, 0}));
}

TEST(RectTransform, SetSizeKeepsTheAnchors) {
    RectTransform t;
    t.anchorMin = {0, 0};
    t.anchorMax = {1, 0};
    t.setSizeIn({0, 0, 800, 600}, {700, 150});
    EXPECT_EQ(t.sizeDelta, (Vec2{-100, 150}));
    EXPECT_FLOAT_EQ(t.rectIn({0, 0, 800, 600}).w, 700.0f);
}

}  // namespace
}  // namespace platform
