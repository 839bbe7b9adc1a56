#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ads/AdLayout.h"
#include "platform/ads/HouseAdvert.h"
#include "platform/io/ResourceStore.h"
#include "platform/render/Backend.h"

namespace platform {

// Draws house adverts: a banner strip (picture, title, text) and a full-screen interstitial
// (picture, title, text, call to action, close button). Pictures are loaded once by name.
class AdPainter {
public:
    using PictureLoader = std::function<std::shared_ptr<Picture>(const std::filesystem::path&)>;

    static constexpr const char* callToActionText = "Open in store";
    static constexpr const char* closeText = "\xC3\x97";  // the multiplication sign

    AdPainter(ResourceStore content, PictureLoader loader);

    void drawBanner(Painter& painter, TextEngine& text, const AdLayout& layout, const Rect& banner,
                    const HouseAdvert& advert);
    void drawInterstitial(Painter& painter, TextEngine& text, const AdLayout& layout,
                          const HouseAdvert& advert);

private:
    // The picture of that name, or none when the name is empty or it cannot be loaded.
    const Picture* picture(const std::string& name);
    void drawPictureIn(Painter& painter, const Rect& box, const Picture& pic);

    ResourceStore content_;
    PictureLoader loader_;
    std::map<std::string, std::shared_ptr<Picture>> pictures_;  // none: missing, tried once
};

}  // namespace platform
