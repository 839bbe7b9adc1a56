#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdCallbacks.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSize.h"

namespace platform {

class AdsSdk;
class AdNetwork;
struct AdSlot;
enum class AdKind;

// What banners and interstitials share. Destroying the object destroys the advert: its queued
// events are dropped and its callbacks are never called again. Every call is harmless once the
// SDK is gone or the advert destroyed.
class AdHandle {
public:
    AdHandle(const AdHandle&) = delete;
    AdHandle& operator=(const AdHandle&) = delete;
    AdHandle(AdHandle&& other) noexcept;
    AdHandle& operator=(AdHandle&& other) noexcept;

    void setCallbacks(AdCallbacks callbacks);
    // Loads the next house advert; loaded or failed-to-load follows after the SDK's delay.
    void loadAd(const AdRequest& request = {});
    bool isLoaded() const;
    void destroy();

protected:
    AdHandle(AdsSdk& sdk, AdKind kind, std::string unitId, AdSize size, AdPosition position);
    ~AdHandle();

    std::shared_ptr<AdNetwork> network() const;
    std::shared_ptr<AdSlot> slot_;

private:
    std::weak_ptr<AdNetwork> network_;
};

}  // namespace platform
