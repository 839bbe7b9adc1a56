#include "ads/AdControl.h"

#include "platform/io/Log.h"
#include "platform/runtime/Runtime.h"

namespace exam {

// A first cut that only logs; the advertising work replaces it.
AdControl* AdControl::control = nullptr;

void AdControl::describe(platform::Describer<AdControl>& d) {
    d.operation("loadGoogleAd", &AdControl::loadGoogleAd)
        .operation("showGoogleAd", &AdControl::showGoogleAd)
        .operation("ShowBannerAD", &AdControl::ShowBannerAD)
        .operation("RemoveBannerAD", &AdControl::RemoveBannerAD);
}

void AdControl::awake() {
    if (control != nullptr && control != this) {
        element().destroy();
        return;
    }
    control = this;
    runtime().keepAcrossScreens(element());
    initAdmob();
}

void AdControl::start() { loadGoogleAd(); }

void AdControl::onDestroy() {
    if (control == this) {
        control = nullptr;
    }
}

void AdControl::initAdmob() { platform::Log::info("admob inited -------------"); }
void AdControl::loadGoogleAd() {}
void AdControl::showGoogleAd() { loadGoogleAd(); }
void AdControl::ShowBannerAD() {}
void AdControl::RemoveBannerAD() {}
void AdControl::HandleOnAdLoaded() { platform::Log::info("HandleAdLoaded event received"); }
void AdControl::HandleOnAdFailedToLoad(const std::string& message) {
    platform::Log::info("HandleFailedToReceiveAd event received with message: " + message);
}
void AdControl::HandleOnAdOpened() { platform::Log::info("HandleAdOpened event received"); }
void AdControl::HandleOnAdClosed() {
    platform::Log::info("HandleAdClosed event received");
    loadGoogleAd();
}
void AdControl::HandleOnAdLeavingApplication() {
    platform::Log::info("HandleAdLeavingApplication event received");
}
void AdControl::showBanner() {
    if (bannerView) {
        bannerView->show();
    }
}
void AdControl::hideBanner() {
    if (bannerView) {
        bannerView->hide();
    }
}
int AdControl::bannerHeight() const { return bannerView ? bannerView->heightInPixels() : 0; }

}  // namespace exam
