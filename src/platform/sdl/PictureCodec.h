#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/io/Result.h"

namespace platform {

// PNG and JPEG pictures through libpng and libjpeg. A picture held in memory is decoded a band
// of rows at a time into 32-bit pixels (0xAARRGGBB, SDL's ARGB8888), so that a large picture
// needs no full copy of its pixels on its way into a texture. Screenshots are written as PNG.
class PictureCodec {
public:
    struct Size {
        int width = 0;
        int height = 0;
        // The decoder met damaged or missing data (a JPEG cut short decodes with its last rows
        // grey, as libjpeg pads it): shown as well as it goes, but a package should not ship it.
        bool damaged = false;
    };
    // firstRow, rows, then rows * width pixels, row after row; false stops the decoding.
    using Band = std::function<bool(int firstRow, int rows, const std::uint32_t* pixels)>;

    // The picture's size once every row has been handed to band; an error for bytes that are
    // neither PNG nor JPEG, that do not decode, for a picture larger than maxSide a side or
    // (before any row is handed over) of another size than an expected one, or when band
    // stopped it.
    static Result<Size> decode(std::string_view bytes, int bandRows, int maxSide, const Band& band,
                               const Size* expected = nullptr);
    // Writes rows of 32-bit pixels in memory order R, G, B, A (SDL's RGBA32).
    static Status writePng(const std::filesystem::path& file, int width, int height,
                           const void* rgbaPixels, int pitch);
};

}  // namespace platform
