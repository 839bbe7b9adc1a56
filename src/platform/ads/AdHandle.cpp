/*
 * Forwards the calls on an advert object to the network, holding the slot strongly and the network
 * weakly. A call on a destroyed slot, or one that needs a network that is gone, does nothing or
 * answers "not loaded".
 */
#include "platform/ads/AdHandle.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdsSdk.h"

namespace platform {

AdHandle::AdHandle(AdsSdk& sdk, AdKind kind, std::string unitId, AdSize size, AdPosition position)
    : slot_(sdk.network_->addSlot(kind, std::move(unitId), size, position)),
      network_(sdk.network_) {}

AdHandle::~AdHandle() {
    destroy();
}

AdHandle::AdHandle(AdHandle&& other) noexcept
    : slot_(std::move(other.slot_)), network_(std::move(other.network_)) {}

AdHandle& AdHandle::operator=(AdHandle&& other) noexcept {
    if (this != &other) {
        // The advert held so far goes first; otherwise its slot would stay in the network's list
        // with no handle left to remove it.
        destroy();
        slot_ = std::move(other.slot_);
        network_ = std::move(other.network_);
    }
    return *this;
}

std::shared_ptr<AdNetwork> AdHandle::network() const {
    return slot_ && !slot_->destroyed ? network_.lock() : nullptr;
}

void AdHandle::setCallbacks(AdCallbacks callbacks) {
    if (slot_ && !slot_->destroyed) {
        slot_->callbacks = std::move(callbacks);
    }
}

void AdHandle::loadAd(const AdRequest&) {
    if (auto net = network()) {
        net->load(slot_);
    }
}

bool AdHandle::isLoaded() const {
    return network() && slot_->state == AdLoadState::Loaded;
}

void AdHandle::destroy() {
    if (!slot_ || slot_->destroyed) {
        return;
    }
    if (auto net = network_.lock()) {
        net->destroy(slot_);
    } else {
        // With no network to do it, the slot is marked here and its callbacks are released with
        // whatever they captured.
        slot_->destroyed = true;
        slot_->callbacks = {};
    }
}

}  // namespace platform
