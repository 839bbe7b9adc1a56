#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/io/Result.h"

namespace exam {

// A bounded cursor over an [MS-NRBF] stream. The first failure is kept (with its byte offset)
// and every later read returns zero without moving, so a parser can check once per record.
class NrbfReader {
public:
    explicit NrbfReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return bytes_.size() - offset_; }
    bool atEnd() const { return offset_ == bytes_.size(); }
    bool failed() const { return failed_; }
    platform::Error error() const { return {message_}; }

    // The message is the parts joined, then " at byte " and the offset.
    using Parts = std::initializer_list<std::string_view>;
    void fail(Parts what) { failAt(what, offset_); }
    void failAt(Parts what, std::size_t offset);

    // The hot reads are inline: an attempt file is mostly one- and five-byte element records.
    std::uint8_t byte() {
        if (!need(1)) {
            return 0;
        }
        return bytes_[offset_++];
    }
    std::int32_t int32() {
        if (!need(4)) {
            return 0;
        }
        const std::int32_t value = loadInt32(bytes_.data() + offset_);
        offset_ += 4;
        return value;
    }
    float single();
    // A value stored as one byte that must be 0 or 1.
    bool boolean();
    // A LengthPrefixedString, checked to be UTF-8; the view points into the stream.
    std::string_view string();
    // A non-negative count; `what` names it in the error.
    std::int32_t count(std::string_view what);
    // The bytes not read yet; empty after a failure.
    std::span<const std::uint8_t> rest() const {
        return failed_ ? std::span<const std::uint8_t>{} : bytes_.subspan(offset_);
    }
    // Moves past bytes that rest() has shown.
    void skip(std::size_t size) { offset_ += size; }
    // The next `size` bytes, or an empty span after failing when fewer remain.
    std::span<const std::uint8_t> take(std::size_t size);

    static std::int32_t loadInt32(const std::uint8_t* p) {
        const std::uint32_t bits = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                   std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
        return static_cast<std::int32_t>(bits);
    }

private:
    bool need(std::size_t size) {
        if (failed_ || remaining() < size) {
            return needFailed();
        }
        return true;
    }
    bool needFailed();
    std::uint32_t stringLength();

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
    bool failed_ = false;
    std::string message_;
};

}  // namespace exam
