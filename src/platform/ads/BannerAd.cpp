/*
 * Turns a banner's calls into changes to its slot or questions to the network; without a network,
 * show and hide do nothing and the height is 0.
 */
#include "platform/ads/BannerAd.h"

#include "platform/ads/AdNetwork.h"

namespace platform {

BannerAd::BannerAd(AdsSdk& sdk, std::string unitId, AdSize size, AdPosition position)
    : AdHandle(sdk, AdKind::Banner, std::move(unitId), size, position) {}

void BannerAd::show() {
    if (network()) {
        slot_->shown = true;
    }
}

void BannerAd::hide() {
    if (network()) {
        slot_->shown = false;
    }
}

int BannerAd::heightInPixels() const {
    auto net = network();
    return net ? net->bannerHeight(*slot_) : 0;
}

}  // namespace platform
