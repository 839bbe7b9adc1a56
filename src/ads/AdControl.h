#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdCallbacks.h"
#include "platform/ads/BannerAd.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/runtime/Behaviour.h"

namespace platform {
class AdsSdk;
}

namespace exam {

struct SettingsValues;

// Owns the banner and the interstitial; one per run, surviving every screen load. It reaches
// the advertising SDK as a runtime service; without one there are no adverts.
class AdControl : public platform::BehaviourOf<AdControl> {
public:
    static constexpr const char* kTypeName = "AdControl";
    static void describe(platform::Describer<AdControl>& d);
    static AdControl* control;

    std::unique_ptr<platform::BannerAd> bannerView;
    std::unique_ptr<platform::InterstitialAd> interstitial;

    void initAdmob();
    void loadGoogleAd();
    void showGoogleAd();
    void ShowBannerAD();
    void RemoveBannerAD();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

    // The banner calls other screens make; safe while there is no banner.
    void showBanner();
    void hideBanner();
    int bannerHeight() const;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    platform::AdsSdk* sdk() const;
    const SettingsValues& settings() const;
    platform::AdCallbacks handlers();

    // An interstitial still on screen when a new one was requested; kept until it closes.
    std::unique_ptr<platform::InterstitialAd> closing_;
};

}  // namespace exam
