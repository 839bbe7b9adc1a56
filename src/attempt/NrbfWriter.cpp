/*
 * Writes fields one after another at out_, a raw pointer into bytes_. The plain writes do not
 * check for room, so the size promised to the constructor must cover them. Only stringElements()
 * raises that promise, through promiseMore(), when a string has to be written in full. finish()
 * cuts the buffer to the bytes written and gives it away, so it comes last.
 */
#include "attempt/NrbfWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace exam {

namespace {

// Room past the bound for the string objects of a few dozen short distinct answers, so that
// the buffer seldom grows.
constexpr std::size_t kSpare = 512;

}  // namespace

NrbfWriter::NrbfWriter(std::size_t maxSize)
    : bytes_(maxSize + kSpare), out_(bytes_.data()), promised_(maxSize) {}

void NrbfWriter::single(float value) {
    int32(std::bit_cast<std::int32_t>(value));
}

std::uint8_t* NrbfWriter::putString(std::uint8_t* p, std::string_view text) {
    // Seven bits go out per byte, lowest first, with the top bit set while more follow: 300
    // becomes AC 02.
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        *p++ = static_cast<std::uint8_t>(length | 0x80);
        length >>= 7;
    }
    *p++ = static_cast<std::uint8_t>(length);
    if (!text.empty()) {
        std::memcpy(p, text.data(), text.size());
    }
    return p + text.size();
}

void NrbfWriter::string(std::string_view text) {
    out_ = putString(out_, text);
}

void NrbfWriter::stringElements(const std::vector<std::string>& strings, StringIdTable& written) {
    // The cursor stays in a register: most entries are references, five bytes each.
    std::uint8_t* p = out_;
    for (const std::string& entry : strings) {
        const std::string_view text = entry;
        if (const std::int32_t earlier = written.findOrAdd(text); earlier != 0) {
            p[0] = static_cast<std::uint8_t>(nrbf::RecordType::MemberReference);
            store32(p + 1, earlier);
            p += kReferenceSize;
            continue;
        }
        // The bound counted a reference here.
        out_ = p;
        promiseMore(1 + 4 + maxStringSize(text.size()) - kReferenceSize);
        p = out_;
        p[0] = static_cast<std::uint8_t>(nrbf::RecordType::BinaryObjectString);
        // findOrAdd() has just used up an id, so the string's own id is one below the next.
        store32(p + 1, written.nextId() - 1);
        p = putString(p + 5, text);
    }
    out_ = p;
}

void NrbfWriter::promiseMore(std::size_t size) {
    promised_ += size;
    if (promised_ <= bytes_.size()) {
        return;
    }
    const auto used = static_cast<std::size_t>(out_ - bytes_.data());
    // At least doubling keeps repeated growth from copying the buffer for each new string.
    bytes_.resize(std::max(promised_, 2 * bytes_.size()));
    out_ = bytes_.data() + used;
}

void NrbfWriter::raw(const std::uint8_t* data, std::size_t size) {
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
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
    // vector<bool> packs its bits and has no byte array to copy from; each element converts to 0
    // or 1.
    out_ = std::copy(values.begin(), values.end(), out_);
}

std::vector<std::uint8_t> NrbfWriter::finish() && {
    bytes_.resize(static_cast<std::size_t>(out_ - bytes_.data()));
    return std::move(bytes_);
}

}  // namespace exam
