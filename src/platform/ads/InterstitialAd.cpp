/*
 * Opens an interstitial through the network, which decides whether it may show; without a network
 * both calls return false, whatever the slot says.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/AdNetwork.h"

namespace platform {

InterstitialAd::InterstitialAd(AdsSdk& sdk, std::string unitId)
    : AdHandle(sdk, AdKind::Interstitial, std::move(unitId), AdSize::FullWidth,
               AdPosition::Bottom) {}

bool InterstitialAd::show() {
    auto net = network();
    return net && net->showInterstitial(slot_);
}

bool InterstitialAd::isOpen() const {
    return network() && slot_->shown;
}

}  // namespace platform
