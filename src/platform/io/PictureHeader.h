#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/io/Result.h"

namespace platform {

// The pixel size of a PNG or JPEG picture, read from its header by libpng and libjpeg without
// decoding a pixel, so that a picture too large to decode safely is refused before it costs
// gigabytes.
class PictureHeader {
public:
    static constexpr std::int64_t kMaxSide = 4096;
    static constexpr std::int64_t kMaxPixels = 16LL * 1024 * 1024;

    struct Size {
        std::int64_t width = 0;
        std::int64_t height = 0;
    };

    // An error for a file that is neither PNG nor JPEG or whose header does not read.
    static Result<Size> read(const std::filesystem::path& file);
    // The size when it is within the bounds (kMaxSide a side, kMaxPixels in all), else the
    // reason: "20000x20000 pixels, more than ...".
    static Result<Size> checked(const std::filesystem::path& file);
};

}  // namespace platform
