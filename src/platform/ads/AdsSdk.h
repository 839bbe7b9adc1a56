#pragma once

#include <memory>
#include <string_view>

#include "platform/ads/AdsSdkOptions.h"
#include "platform/io/Result.h"
#include "platform/render/Backend.h"
#include "platform/render/FrameOverlay.h"

namespace platform {

class AdNetwork;

// The app's advertising SDK, one per run. It serves the publisher's house adverts from the
// content folder instead of a network. Adverts are BannerAd and InterstitialAd objects made
// with it; their events are raised from update(), which the frame loop calls once per frame.
class AdsSdk : public FrameOverlay {
public:
    explicit AdsSdk(AdsSdkOptions options = {});
    ~AdsSdk() override;
    AdsSdk(const AdsSdk&) = delete;
    AdsSdk& operator=(const AdsSdk&) = delete;

    // Reads the house adverts. Loads requested before this fail with "SDK not initialised".
    Status initialize(std::string_view appId);
    bool enabled() const;

    // Raises the events that are due by `now` (frame clock, seconds), in the order they fell due.
    void update(double now) override;
    // The screen that banner heights and taps refer to; render() sets it as well.
    void setScreenMetrics(Vec2 screenSizePx, float dpi) override;
    // Draws the shown banners, then an open interstitial over everything.
    void render(Painter& painter, TextEngine& text, Vec2 screenSizePx, float dpi) override;
    // True when the pointer event was an advert's: an open interstitial takes every event.
    bool handlePointer(const PointerEvent& event) override;
    // "Interstitial" while one is open, "Banner" over a shown banner, else null.
    const char* pressOwnerAt(Vec2 point) const override;
    // Closes an open interstitial as its close button does (the Back key); false when none is.
    bool closeInterstitial();
    bool interstitialOpen() const;
    // True when the shown banners or the open interstitial changed since the last render.
    bool needsRender() const override;
    double nextDue() const override;

private:
    friend class AdHandle;
    std::shared_ptr<AdNetwork> network_;
};

}  // namespace platform
