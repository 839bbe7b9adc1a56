#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/Backend.h"

namespace platform {

struct AdsSdkOptions {
    // The content folder; house adverts are read from its "ads/house.json". Empty: none.
    std::filesystem::path contentDir;
    // When false every load fails with "Adverts are switched off" and nothing is drawn.
    bool enabled = true;
    // Frame time between a load request and its loaded or failed event.
    double loadDelaySeconds = 0.5;
    // Opens a store link (Backend::openUrl); returns false when nothing could open it.
    std::function<bool(const std::string& url)> openUrl;
    // Loads a picture file (Backend::loadPicture); adverts are drawn without pictures if empty.
    std::function<std::shared_ptr<Picture>(const std::filesystem::path& file)> loadPicture;
};

}  // namespace platform
