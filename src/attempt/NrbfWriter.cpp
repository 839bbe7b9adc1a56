#include "attempt/NrbfWriter.h"

#include <bit>
#include <cstring>
#include <utility>

namespace exam {

NrbfWriter::NrbfWriter(std::size_t maxSize) : bytes_(maxSize), out_(bytes_.data()) {}

void NrbfWriter::single(float value) {
    int32(std::bit_cast<std::int32_t>(value));
}

void NrbfWriter::string(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        byte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    byte(static_cast<std::uint8_t>(length));
    raw(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void NrbfWriter::raw(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    std::memcpy(out_, data, size);
    out_ += size;
}

std::vector<std::uint8_t> NrbfWriter::finish() && {
    bytes_.resize(static_cast<std::size_t>(out_ - bytes_.data()));
    return std::move(bytes_);
}

}  // namespace exam
