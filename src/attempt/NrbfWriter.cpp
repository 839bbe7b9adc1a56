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
    std::uint8_t* p = out_;
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        *p++ = static_cast<std::uint8_t>(length | 0x80);
        length >>= 7;
    }
    *p++ = static_cast<std::uint8_t>(length);
    out_ = p;
    raw(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void NrbfWriter::stringObject(std::int32_t id, std::string_view text) {
    record(nrbf::RecordType::BinaryObjectString);
    int32(id);
    string(text);
}

void NrbfWriter::raw(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    std::memcpy(out_, data, size);
    out_ += size;
}

void NrbfWriter::int32s(const std::vector<std::int32_t>& values) {
    if constexpr (std::endian::native == std::endian::little) {
        raw(reinterpret_cast<const std::uint8_t*>(values.data()), 4 * values.size());
    } else {
        for (std::int32_t value : values) {
            int32(value);
        }
    }
}

void NrbfWriter::booleans(const std::vector<bool>& values) {
    std::uint8_t* p = out_;
    for (bool value : values) {
        *p++ = value ? 1 : 0;
    }
    out_ = p;
}

std::vector<std::uint8_t> NrbfWriter::finish() && {
    bytes_.resize(static_cast<std::size_t>(out_ - bytes_.data()));
    return std::move(bytes_);
}

}  // namespace exam
