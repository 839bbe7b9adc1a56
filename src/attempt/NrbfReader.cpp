/*
 * Decodes numbers, booleans and length-prefixed strings from a byte span through one moving
 * offset. Reads check for room before they move, and a failure puts the offset at the end of the
 * span, which stops what follows. string() handles a one-byte prefix itself, leaves longer ones to
 * stringLength(), and has invalidUtf8At() check the text before it hands out a view, so the span
 * must outlive the strings read.
 */
#include "attempt/NrbfReader.h"

#include <bit>

namespace exam {

namespace {

// The offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code points
// above U+10FFFF included), or the size when the text is valid.
std::size_t invalidUtf8At(std::span<const std::uint8_t> text) {
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size) {
        const std::uint8_t lead = text[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // These bounds apply to the second byte only, and four leads narrow them: E0 80 80 is
        // refused at offset 1 as overlong because E0 needs at least A0, and ED A0 80 because it
        // would be the surrogate U+D800.
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k >= size) {
                return i;  // the sequence is cut off by the string's end
            }
            const std::uint8_t next = text[i + k];
            if (next < low || next > high) {
                return i + k;
            }
            // From the third byte on the full continuation range holds again, whatever the lead
            // was.
            low = 0x80;
            high = 0xBF;
        }
        i += length;
    }
    return size;
}

}  // namespace

void NrbfReader::failAt(Parts what, std::size_t offset) {
    // Errors after the first are mere consequences of it and must not extend its message.
    if (failed_) {
        return;
    }
    failed_ = true;
    for (std::string_view part : what) {
        message_ += part;
    }
    message_ += " at byte ";
    message_ += std::to_string(offset);
    // With nothing remaining, a loop that runs until atEnd() also comes to its end.
    offset_ = bytes_.size();
}

bool NrbfReader::needFailed() {
    if (!failed_) {
        fail({"unexpected end of file"});
    }
    return false;
}

float NrbfReader::single() {
    return std::bit_cast<float>(int32());
}

bool NrbfReader::boolean() {
    const std::size_t at = offset_;
    const std::uint8_t value = byte();
    // After a failure byte() gives 0, which passes this check and returns false.
    if (value > 1) {
        failAt({"boolean value ", std::to_string(value), " is neither 0 nor 1"}, at);
    }
    return value == 1;
}

std::uint32_t NrbfReader::stringLength() {
    std::uint32_t length = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const std::size_t at = offset_;
        const std::uint8_t part = byte();
        if (failed_) {
            return 0;
        }
        // The fifth byte supplies bits 28 to 30, so 7 is its maximum; that also excludes a
        // continuation bit, so a sixth byte is never read.
        if (shift == 28 && part > 7) {
            failAt({"string length does not fit in 31 bits"}, at);
            return 0;
        }
        // Seven bits per byte, lowest group first: AC 02 gives 0x2C + (2 << 7) = 300.
        length |= std::uint32_t{part & 0x7Fu} << shift;
        if ((part & 0x80) == 0) {
            break;
        }
    }
    return length;
}

std::string_view NrbfReader::string() {
    const std::size_t at = offset_;
    std::uint32_t length = 0;
    if (!failed_ && offset_ < bytes_.size() && bytes_[offset_] < 0x80) {
        length = bytes_[offset_++];  // the usual one-byte prefix
    } else {
        length = stringLength();
        if (failed_) {
            return {};
        }
    }
    // Comparing with what remains avoids a sum of offset and length that could overflow.
    if (remaining() < length) {
        failAt({"string of ", std::to_string(length), " bytes runs past the end of the file"}, at);
        return {};
    }
    const std::span<const std::uint8_t> text = bytes_.subspan(offset_, length);
    const std::size_t bad = invalidUtf8At(text);
    if (bad != length) {
        failAt({"invalid UTF-8 in string"}, offset_ + bad);
        return {};
    }
    offset_ += length;
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

std::int32_t NrbfReader::count(std::string_view what) {
    const std::size_t at = offset_;
    const std::int32_t value = int32();
    if (value < 0) {
        failAt({what, " ", std::to_string(value), " is negative"}, at);
        return 0;
    }
    return value;
}

std::span<const std::uint8_t> NrbfReader::take(std::size_t size) {
    if (!need(size)) {
        return {};
    }
    const std::span<const std::uint8_t> part = bytes_.subspan(offset_, size);
    offset_ += size;
    return part;
}

}  // namespace exam
