#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "attempt/NrbfFormat.h"
#include "attempt/StringIdTable.h"

namespace exam {

// Appends [MS-NRBF] fields to a buffer sized once up front; the caller promises an upper bound
// of the bytes it will write, counting each entry of a string array as a reference. A string
// object that needs more makes the room itself.
class NrbfWriter {
public:
    explicit NrbfWriter(std::size_t maxSize);

    // A MemberReference record: type and id.
    static constexpr std::size_t kReferenceSize = 5;

    // The most bytes a LengthPrefixedString of `byteCount` bytes can take.
    static constexpr std::size_t maxStringSize(std::size_t byteCount) { return byteCount + 5; }

    // Each write goes through a local cursor: a store through a byte pointer may alias any
    // member, so updating out_ byte by byte would reload it after every byte.
    void record(nrbf::RecordType type) { byte(static_cast<std::uint8_t>(type)); }
    void byte(std::uint8_t value) {
        std::uint8_t* p = out_;
        *p = value;
        out_ = p + 1;
    }
    void int32(std::int32_t value) {
        std::uint8_t* p = out_;
        store32(p, value);
        out_ = p + 4;
    }
    // A MemberReference record.
    void reference(std::int32_t id) {
        std::uint8_t* p = out_;
        p[0] = static_cast<std::uint8_t>(nrbf::RecordType::MemberReference);
        store32(p + 1, id);
        out_ = p + 5;
    }
    // The entries of a string array: a string written before as a reference to it, any other as
    // a string object with the id `written` gives it.
    void stringElements(const std::vector<std::string>& strings, StringIdTable& written);
    void single(float value);
    void string(std::string_view text);
    void raw(const std::uint8_t* data, std::size_t size);
    // The values of an int32 array, little-endian.
    void int32s(const std::vector<std::int32_t>& values);
    // The values of a boolean array, one byte each.
    void booleans(const std::vector<bool>& values);

    std::vector<std::uint8_t> finish() &&;

private:
    // Adds `size` bytes to the promised bound, growing the buffer to hold it.
    void promiseMore(std::size_t size);
    static std::uint8_t* putString(std::uint8_t* p, std::string_view text);
    static void store32(std::uint8_t* p, std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        p[0] = static_cast<std::uint8_t>(bits);
        p[1] = static_cast<std::uint8_t>(bits >> 8);
        p[2] = static_cast<std::uint8_t>(bits >> 16);
        p[3] = static_cast<std::uint8_t>(bits >> 24);
    }

    std::vector<std::uint8_t> bytes_;
    std::uint8_t* out_;
    std::size_t promised_;
};

}  // namespace exam
