/*
 * Checks the geometry that places adverts on a screen, in pixels with y running up from the bottom
 * edge. Sizes are set in dp and become pixels by a factor of dpi / 160.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ads/AdLayout.h"

using platform::AdLayout;
using platform::AdPosition;
using platform::AdSize;
using platform::Rect;

TEST(AdLayout, BannerIsFiftyDpHighAcrossTheBottom) {
    struct Case {
        float dpi;
        float expectedHeight;
    };
    const Case cases[] = {{160.0f, 50.0f},       {480.0f, 150.0f}, {240.0f, 75.0f},
                          {420.0f, 131.0f},      {0.0f, 50.0f},    {-3.0f, 50.0f},
                          {std::nanf(""), 50.0f}};
    // 50 dp is 50 * dpi / 160 pixels, rounded: 420 dpi gives 131.25, so 131. A density that is
    // zero, negative or NaN counts as 160.
    for (const Case& c : cases) {
        AdLayout layout({1080.0f, 1920.0f}, c.dpi);
        EXPECT_EQ(layout.banner(AdSize::FullWidth, AdPosition::Bottom),
                  (Rect{0.0f, 0.0f, 1080.0f, c.expectedHeight}))
            << c.dpi;
    }
}

TEST(AdLayout, StandardBannerIsCentredAndTopBannerTouchesTheTop) {
    AdLayout layout({1080.0f, 1920.0f}, 320.0f);
    EXPECT_EQ(layout.banner(AdSize::Standard, AdPosition::Top),
              (Rect{220.0f, 1820.0f, 640.0f, 100.0f}));
    // The standard width of 320 dp would need 320 px here, so it is cut to the screen's 300.
    AdLayout narrow({300.0f, 500.0f}, 160.0f);
    EXPECT_EQ(narrow.banner(AdSize::Standard, AdPosition::Bottom).w, 300.0f);
}

TEST(AdLayout, CloseButtonIsAtLeastFortyEightDpInTheTopRightCorner) {
    for (float dpi : {160.0f, 320.0f, 480.0f}) {
        AdLayout layout({1080.0f, 1920.0f}, dpi);
        const Rect close = layout.closeButton();
        EXPECT_GE(close.w, layout.dp(AdLayout::closeButtonDp) - 0.5f);
        EXPECT_EQ(close.x + close.w, 1080.0f);
        EXPECT_EQ(close.y + close.h, 1920.0f);
    }
}

TEST(AdLayout, FitKeepsThePictureShapeInsideTheBox) {
    // 200 x 100 halves to 100 x 50, and the 50 px left over are split evenly above and below.
    EXPECT_EQ(AdLayout::fit({0, 0, 100, 100}, 200, 100), (Rect{0, 25, 100, 50}));
    EXPECT_EQ(AdLayout::fit({10, 0, 100, 100}, 50, 100), (Rect{35, 0, 50, 100}));
    EXPECT_EQ(AdLayout::fit({10, 20, 100, 100}, 0, 100).w, 0.0f);
}
