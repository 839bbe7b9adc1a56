#pragma once

#include <string>

#include "platform/ads/AdHandle.h"

namespace platform {

// A full-screen advert with a close button in the top-right corner. Each load can be shown
// once; while open it takes every pointer event.
class InterstitialAd : public AdHandle {
public:
    InterstitialAd(AdsSdk& sdk, std::string unitId);

    // Opens the loaded advert (the opening event follows); false, and nothing happens, when it
    // has not loaded or another interstitial is open.
    bool show();
    bool isOpen() const;
};

}  // namespace platform
