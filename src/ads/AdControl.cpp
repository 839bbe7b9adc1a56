/*
 * Runs the app's adverts through one instance that outlives screen changes. awake claims the
 * static pointer and initialises the SDK, start requests the first interstitial, and showGoogleAd
 * shows it once loaded. Events come back through the callbacks built by handlers(), and a close
 * event requests the next interstitial. The SDK is looked up again at each use, and the load calls
 * do nothing when there is none.
 */
#include "ads/AdControl.h"

#include "config/Settings.h"
#include "platform/ads/AdsSdk.h"
#include "platform/io/Log.h"
#include "platform/runtime/Runtime.h"

namespace exam {

AdControl* AdControl::control = nullptr;

void AdControl::describe(platform::Describer<AdControl>& d) {
    d.operation("loadGoogleAd", &AdControl::loadGoogleAd)
        .operation("showGoogleAd", &AdControl::showGoogleAd)
        .operation("ShowBannerAD", &AdControl::ShowBannerAD)
        .operation("RemoveBannerAD", &AdControl::RemoveBannerAD);
}

void AdControl::awake() {
    // A second instance removes its own element before touching the SDK, so the first one keeps
    // its adverts.
    if (control != nullptr && control != this) {
        element().destroy();
        return;
    }
    control = this;
    runtime().keepAcrossScreens(element());
    initAdmob();
}

void AdControl::start() {
    loadGoogleAd();
}

void AdControl::onDestroy() {
    // A duplicate turned away in awake never held the pointer, so its destruction must not clear
    // it for the instance that does.
    if (control == this) {
        control = nullptr;
    }
}

platform::AdsSdk* AdControl::sdk() const {
    return hasRuntime() ? runtime().service<platform::AdsSdk>() : nullptr;
}

// Tries the live Settings object first, then the configuration service, then the built-in
// defaults. The defaults are static because a reference to them is returned.
const SettingsValues& AdControl::settings() const {
    static const SettingsValues defaults;
    if (Settings::control != nullptr) {
        return *Settings::control;
    }
    const auto* configuration = hasRuntime() ? runtime().service<ExamConfiguration>() : nullptr;
    return configuration != nullptr ? configuration->values : defaults;
}

// The lambdas capture this, so the adverts holding them must not call back after this object is
// gone. Banner and interstitial share the set, so a close event from either one loads a new
// interstitial.
platform::AdCallbacks AdControl::handlers() {
    return {
        [this] { HandleOnAdLoaded(); },
        [this](const std::string& message) { HandleOnAdFailedToLoad(message); },
        [this] { HandleOnAdOpened(); },
        [this] { HandleOnAdClosed(); },
        [this] { HandleOnAdLeavingApplication(); },
    };
}

void AdControl::initAdmob() {
    platform::AdsSdk* ads = sdk();
    if (ads == nullptr) {
        platform::Log::warn("No advertising SDK: the app runs without adverts");
        return;
    }
    if (const platform::Status s = ads->initialize(settings().AdAppId); !s) {
        platform::Log::warn("Advertising SDK not initialised: " + s.message());
        return;
    }
    platform::Log::info("admob inited -------------");
}

void AdControl::loadGoogleAd() {
    platform::AdsSdk* ads = sdk();
    if (ads == nullptr) {
        return;
    }
    // A parked advert is released here, on the first load after it has closed, not at the moment
    // of closing.
    if (closing_ && !closing_->isOpen()) {
        closing_.reset();
    }
    // An advert still on screen is parked in closing_, since the assignment below would otherwise
    // destroy it while it is open.
    if (interstitial && interstitial->isOpen()) {
        closing_ = std::move(interstitial);
    }
    interstitial = std::make_unique<platform::InterstitialAd>(*ads, settings().InterstitialUnitId);
    interstitial->setCallbacks(handlers());
    interstitial->loadAd();
}

// When no advert is ready, this call shows nothing and only requests one for a later call.
void AdControl::showGoogleAd() {
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    loadGoogleAd();
}

void AdControl::ShowBannerAD() {
    platform::AdsSdk* ads = sdk();
    if (ads == nullptr) {
        return;
    }
    bannerView = std::make_unique<platform::BannerAd>(
        *ads, settings().BannerUnitId, platform::AdSize::FullWidth, platform::AdPosition::Bottom);
    bannerView->setCallbacks(handlers());
    bannerView->loadAd();
}

void AdControl::RemoveBannerAD() {
    if (bannerView) {
        bannerView->destroy();
    }
}

void AdControl::HandleOnAdLoaded() {
    platform::Log::info("HandleAdLoaded event received");
}

void AdControl::HandleOnAdFailedToLoad(const std::string& message) {
    platform::Log::info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdControl::HandleOnAdOpened() {
    platform::Log::info("HandleAdOpened event received");
}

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

int AdControl::bannerHeight() const {
    return bannerView ? bannerView->heightInPixels() : 0;
}

}  // namespace exam
