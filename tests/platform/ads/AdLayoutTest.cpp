#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ads/AdLayout.h"

using platform::AdLayout;
using platform::AdPosition;
using platform::AdSize;
using platform::Rect;
using platform::Vec2;

// The standard banner heights: 50 dp on a phone, 90 dp from a tablet's 728 dp width up. A 1080
// pixel wide screen is 1080 dp at 160 dpi (a tablet) and 720 dp at 240 (a phone).
TEST(AdLayout, BannerIsFiftyDpOnAPhoneAndNinetyOnATabletAcrossTheBottom) {
    struct Case {
        float width;
        float dpi;
        float expectedHeight;
    };
    const Case cases[] = {
        {1080.0f, 160.0f, 90.0f},  {1080.0f, 480.0f, 150.0f},     {1080.0f, 240.0f, 75.0f},
        {1080.0f, 420.0f, 131.0f}, {1440.0f, 560.0f, 175.0f},     {728.0f, 160.0f, 90.0f},
        {727.0f, 160.0f, 50.0f},   {2048.0f, 320.0f, 180.0f},     {1080.0f, 0.0f, 90.0f},
        {700.0f, -3.0f, 50.0f},    {700.0f, std::nanf(""), 50.0f}};
    for (const Case& c : cases) {
        AdLayout layout({c.width, 1920.0f}, c.dpi);
        EXPECT_EQ(layout.banner(AdSize::FullWidth, AdPosition::Bottom),
                  (Rect{0.0f, 0.0f, c.width, c.expectedHeight}))
            << c.width << " px at " << c.dpi << " dpi";
    }
    // A phone on its side (914 x 411 dp) keeps a phone's banner; a tablet on its side does not.
    EXPECT_EQ(AdLayout({2400.0f, 1080.0f}, 420.0f).banner(AdSize::FullWidth, AdPosition::Bottom).h,
              131.0f);
    EXPECT_EQ(AdLayout({2048.0f, 1536.0f}, 320.0f).banner(AdSize::FullWidth, AdPosition::Bottom).h,
              180.0f);
    // The fixed-size banner keeps its 320 x 50 dp on a tablet.
    EXPECT_EQ(AdLayout({1080.0f, 1920.0f}, 160.0f).banner(AdSize::Standard, AdPosition::Bottom).h,
              50.0f);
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
    struct Case {
        Vec2 screen;
        float dpi;
    };
    const Case cases[] = {{{1080.0f, 1920.0f}, 160.0f},
                          {{1080.0f, 1920.0f}, 420.0f},
                          {{1440.0f, 3200.0f}, 560.0f},
                          {{1080.0f, 1920.0f}, 480.0f}};
    for (const Case& c : cases) {
        AdLayout layout(c.screen, c.dpi);
        const Rect close = layout.closeButton();
        EXPECT_GE(close.w * AdLayout::defaultDpi / c.dpi, 48.0f - 0.5f) << c.dpi;
        EXPECT_GE(close.h * AdLayout::defaultDpi / c.dpi, 48.0f - 0.5f) << c.dpi;
        EXPECT_EQ(close.x + close.w, c.screen.x);
        EXPECT_EQ(close.y + close.h, c.screen.y);
    }
}

TEST(AdLayout, FitKeepsThePictureShapeInsideTheBox) {
    // 200 x 100 halves to 100 x 50, and the 50 px left over are split evenly above and below.
    EXPECT_EQ(AdLayout::fit({0, 0, 100, 100}, 200, 100), (Rect{0, 25, 100, 50}));
    EXPECT_EQ(AdLayout::fit({10, 0, 100, 100}, 50, 100), (Rect{35, 0, 50, 100}));
    EXPECT_EQ(AdLayout::fit({10, 20, 100, 100}, 0, 100).w, 0.0f);
}
