#pragma once

#include <string>

#include "platform/ads/AdHandle.h"

namespace platform {

// A banner strip. It is shown as soon as it has loaded unless hidden; a tap on it opens the
// advert's store link (opening, then leaving-application).
class BannerAd : public AdHandle {
public:
    BannerAd(AdsSdk& sdk, std::string unitId, AdSize size = AdSize::FullWidth,
             AdPosition position = AdPosition::Bottom);

    void show();
    void hide();
    // The height in screen pixels that the banner occupies once shown, for the SDK's last known
    // screen, whether or not it is shown or loaded yet: 50 dp, so 150 px at 480 dpi. It is 0
    // when no screen is known yet, after a failed load, after destroy and with adverts off.
    int heightInPixels() const;
};

}  // namespace platform
