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

    std::uint8_t byte();
    std::int32_t int32();
    float single();
    // A value stored as one byte that must be 0 or 1.
    bool boolean();
    // A LengthPrefixedString, checked to be UTF-8; the view points into the stream.
    std::string_view string();
    // A non-negative count; `what` names it in the error.
    std::int32_t count(std::string_view what);
    // The next `size` bytes, or an empty span after failing when fewer remain.
    std::span<const std::uint8_t> take(std::size_t size);

private:
    bool need(std::size_t size);
    std::uint32_t stringLength();

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
    bool failed_ = false;
    std::string message_;
};

}  // namespace exam
