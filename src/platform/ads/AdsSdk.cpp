/*
 * Passes the SDK's public calls on to one shared AdNetwork and keeps no state of its own. The
 * network is created with the options and is reached directly by every call except update(), which
 * first takes a second reference to it.
 */
#include "platform/ads/AdsSdk.h"

#include "platform/ads/AdNetwork.h"

namespace platform {

AdsSdk::AdsSdk(AdsSdkOptions options) : network_(std::make_shared<AdNetwork>(std::move(options))) {}

AdsSdk::~AdsSdk() = default;

Status AdsSdk::initialize(std::string_view appId) {
    return network_->initialize(appId);
}

bool AdsSdk::enabled() const {
    return network_->enabled();
}

void AdsSdk::update(double now) {
    // A handler may destroy this object; the network stays alive until the dispatch ends.
    std::shared_ptr<AdNetwork> keep = network_;
    keep->update(now);
}

void AdsSdk::setScreenMetrics(Vec2 screenSizePx, float dpi) {
    network_->setScreen(screenSizePx, dpi);
}

void AdsSdk::render(Painter& painter, TextEngine& text, Vec2 screenSizePx, float dpi) {
    // The screen has to be set before drawing, so that banners are laid out for this frame's size
    // and density rather than the last known ones.
    network_->setScreen(screenSizePx, dpi);
    network_->render(painter, text);
}

bool AdsSdk::handlePointer(const PointerEvent& event) {
    return network_->handlePointer(event);
}

bool AdsSdk::interstitialOpen() const {
    return network_->interstitialOpen();
}

bool AdsSdk::closeInterstitial() {
    return network_->closeInterstitial();
}

const char* AdsSdk::pressOwnerAt(Vec2 point) const {
    return network_->pressOwnerAt(point);
}

double AdsSdk::nextDue() const {
    return network_->nextDue();
}

bool AdsSdk::needsRender() const {
    return network_->needsRender();
}

}  // namespace platform
