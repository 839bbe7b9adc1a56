// Any bytes as a picture file: the PNG and JPEG decoder never crashes, never hands a row twice
// or out of order, and a picture it accepts has the size it said, within the bound asked.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/sdl/PictureCodec.h"

namespace {

constexpr int kMaxSide = 512;  // keeps every input's memory small

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int nextRow = 0;
    std::uint64_t sum = 0;
    const auto decoded = platform::PictureCodec::decode(
        bytes, 7, kMaxSide, [&](int firstRow, int rows, const std::uint32_t* pixels) {
            if (firstRow != nextRow || rows < 1 || rows > 7) {
                std::abort();
            }
            nextRow += rows;
            sum += pixels[0];  // the band's first pixel is there to read
            return true;
        });
    if (decoded.ok()) {
        const auto& s = decoded.value();
        if (s.width < 1 || s.height < 1 || s.width > kMaxSide || s.height > kMaxSide ||
            nextRow != s.height) {
            std::abort();
        }
    }
    return sum == 1 ? 1 : 0;  // keeps the reads; libFuzzer ignores the value
}
