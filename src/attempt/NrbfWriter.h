#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "attempt/NrbfFormat.h"

namespace exam {

// Appends [MS-NRBF] fields to a buffer sized once up front; the caller promises an upper bound
// of the bytes it will write.
class NrbfWriter {
public:
    explicit NrbfWriter(std::size_t maxSize);

    // The most bytes a LengthPrefixedString of `byteCount` bytes can take.
    static constexpr std::size_t maxStringSize(std::size_t byteCount) { return byteCount + 5; }

    void record(nrbf::RecordType type) { byte(static_cast<std::uint8_t>(type)); }
    void byte(std::uint8_t value) { *out_++ = value; }
    void int32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        out_[0] = static_cast<std::uint8_t>(bits);
        out_[1] = static_cast<std::uint8_t>(bits >> 8);
        out_[2] = static_cast<std::uint8_t>(bits >> 16);
        out_[3] = static_cast<std::uint8_t>(bits >> 24);
        out_ += 4;
    }
    void single(float value);
    void string(std::string_view text);
    void raw(const std::uint8_t* data, std::size_t size);

    std::vector<std::uint8_t> finish() &&;

private:
    std::vector<std::uint8_t> bytes_;
    std::uint8_t* out_;
};

}  // namespace exam
