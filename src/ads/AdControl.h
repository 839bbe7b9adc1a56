#pragma once

#include <memory>
#include <string>

#include "platform/ads/BannerAd.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/runtime/Behaviour.h"

namespace exam {

// Owns the banner and the interstitial; one per run, surviving every screen load.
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
};

}  // namespace exam
