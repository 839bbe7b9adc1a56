#pragma once

#include "platform/ads/AdSize.h"
#include "platform/render/Geometry.h"

namespace platform {

// Where adverts go on a screen of a given size (pixels) and density (dots per inch). Lengths in
// density-independent pixels (dp) are 1/160 inch.
class AdLayout {
public:
    // The standard banner heights: a phone's, and a tablet's from the leaderboard width up.
    static constexpr float bannerHeightDp = 50.0f;
    static constexpr float tabletBannerHeightDp = 90.0f;
    static constexpr float tabletWidthDp = 728.0f;
    // A phone turned on its side is as wide as a tablet but keeps a phone's height (about 400
    // dp): a tablet's screen is at least this high too.
    static constexpr float tabletHeightDp = 600.0f;
    static constexpr float standardWidthDp = 320.0f;
    static constexpr float closeButtonDp = 48.0f;
    static constexpr float marginDp = 24.0f;
    static constexpr float defaultDpi = 160.0f;

    AdLayout() = default;
    // A density that is not a positive number counts as 160 dpi; a bad size as an empty screen.
    AdLayout(Vec2 screenPx, float dpi);

    bool known() const { return known_; }
    Vec2 screen() const { return screen_; }
    float dp(float value) const { return value * dpi_ / defaultDpi; }
    int roundedDp(float value) const;
    // The screen's width in dp: a tablet's banner from 728 dp up.
    float widthDp() const { return screen_.x * defaultDpi / dpi_; }
    float heightDp() const { return screen_.y * defaultDpi / dpi_; }

    // 50 dp, or 90 dp for a full-width banner on a screen at least 728 dp wide and 600 dp high.
    float bannerHeightDpFor(AdSize size) const;
    int bannerHeightPx(AdSize size) const;
    Rect banner(AdSize size, AdPosition position) const;
    Rect fullScreen() const { return {0.0f, 0.0f, screen_.x, screen_.y}; }
    // The interstitial's close button, a square in the top-right corner.
    Rect closeButton() const;
    // The interstitial's picture area, between the close button row and the middle of the screen.
    Rect interstitialPictureArea() const;
    // The interstitial's call-to-action strip near the bottom edge.
    Rect callToAction() const;

    // The largest rectangle of the picture's aspect that fits in box, centred in it.
    static Rect fit(const Rect& box, float pictureWidth, float pictureHeight);

private:
    Vec2 screen_;
    float dpi_ = defaultDpi;
    bool known_ = false;
};

}  // namespace platform
