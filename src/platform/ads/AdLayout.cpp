/*
 * Turns a screen's pixel size and density into the pixel rectangles that adverts are placed in.
 * The y axis runs up from the bottom edge, so a bottom banner starts at 0 and things near the top
 * are found by subtracting from the screen's height. The constructor replaces unusable input, so
 * the later divisions by the density never divide by zero.
 */
#include "platform/ads/AdLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

float sanePixels(float value) {
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

}  // namespace

AdLayout::AdLayout(Vec2 screenPx, float dpi)
    : screen_{sanePixels(screenPx.x), sanePixels(screenPx.y)},
      dpi_(std::isfinite(dpi) && dpi > 0.0f ? dpi : defaultDpi),
      known_(true) {}

int AdLayout::roundedDp(float value) const {
    return static_cast<int>(std::lround(dp(value)));
}

float AdLayout::bannerHeightDpFor(AdSize size) const {
    // Both tests are needed: 2400 x 1080 px at 480 dpi is 800 x 360 dp, wide enough but too low,
    // so it keeps the 50 dp banner.
    const bool tablet = size == AdSize::FullWidth && widthDp() >= tabletWidthDp &&
                        heightDp() >= tabletHeightDp;
    return tablet ? tabletBannerHeightDp : bannerHeightDp;
}

int AdLayout::bannerHeightPx(AdSize size) const {
    return roundedDp(bannerHeightDpFor(size));
}

Rect AdLayout::banner(AdSize size, AdPosition position) const {
    const float h = std::min(static_cast<float>(bannerHeightPx(size)), screen_.y);
    float w = screen_.x;
    if (size == AdSize::Standard) {
        w = std::min(w, static_cast<float>(roundedDp(standardWidthDp)));
    }
    // Rounded down so that the strip starts on a whole pixel when the space left over is odd.
    const float x = std::floor((screen_.x - w) / 2.0f);
    const float y = position == AdPosition::Bottom ? 0.0f : screen_.y - h;
    return {x, y, w, h};
}

Rect AdLayout::closeButton() const {
    const float side = static_cast<float>(roundedDp(closeButtonDp));
    return {screen_.x - side, screen_.y - side, side, side};
}

Rect AdLayout::interstitialPictureArea() const {
    const float margin = dp(marginDp);
    // On 1080 x 1920 px at 480 dpi the top is 1920 - 144 - 72 = 1704 and the bottom 864, which
    // leaves 840 px.
    const float top = screen_.y - static_cast<float>(roundedDp(closeButtonDp)) - margin;
    const float bottom = screen_.y * 0.45f;
    return {margin, bottom, std::max(0.0f, screen_.x - 2.0f * margin),
            std::max(0.0f, top - bottom)};
}

Rect AdLayout::callToAction() const {
    const float margin = dp(marginDp);
    return {margin, 2.0f * margin, std::max(0.0f, screen_.x - 2.0f * margin), dp(56.0f)};
}

Rect AdLayout::fit(const Rect& box, float pictureWidth, float pictureHeight) {
    if (pictureWidth <= 0.0f || pictureHeight <= 0.0f || box.w <= 0.0f || box.h <= 0.0f) {
        return {box.x, box.y, 0.0f, 0.0f};
    }
    // The smaller ratio keeps both sides inside: a 200 x 100 picture in a 100 x 100 box is scaled
    // by 0.5.
    const float scale = std::min(box.w / pictureWidth, box.h / pictureHeight);
    const float w = pictureWidth * scale;
    const float h = pictureHeight * scale;
    return {box.x + (box.w - w) / 2.0f, box.y + (box.h - h) / 2.0f, w, h};
}

}  // namespace platform
