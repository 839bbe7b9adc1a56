/*
 * Decodes UTF-8 one character at a time and builds trimming, blank tests and prefix lengths on
 * that decoder. The helpers step through a text by the length each decoded character reports,
 * which is at least one byte, so their loops end on malformed input too. Results are positions in
 * the caller's text or views into it, with nothing copied.
 */
#include "bank/TextUtil.h"

namespace exam {

namespace {

unsigned byteAt(std::string_view text, std::size_t pos) {
    return static_cast<unsigned char>(text[pos]);
}

constexpr char32_t kInvalid = 0xFFFD;

bool isContinuation(unsigned byte) {
    return (byte & 0xC0U) == 0x80U;
}

// Expected length and the payload bits of a lead byte; length 0 for a byte that cannot lead.
struct Lead {
    std::size_t length;
    char32_t bits;
};

// C0 and C1 could start only overlong forms, and F5 and above would lead past U+10FFFF, so none of
// them can lead.
Lead leadOf(unsigned byte) {
    if (byte < 0x80U) {
        return {1, byte};
    }
    if (byte >= 0xC2U && byte <= 0xDFU) {
        return {2, byte & 0x1FU};
    }
    if (byte >= 0xE0U && byte <= 0xEFU) {
        return {3, byte & 0x0FU};
    }
    if (byte >= 0xF0U && byte <= 0xF4U) {
        return {4, byte & 0x07U};
    }
    return {0, 0};
}

// Catches what the byte patterns alone let through: overlong forms, surrogates and values past
// U+10FFFF. E0 80 80 decodes to 0, below the 0x800 that three bytes must reach, so it is refused.
bool isValidScalar(char32_t codePoint, std::size_t length) {
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kMinimum[length] || codePoint > 0x10FFFF) {
        return false;
    }
    return codePoint < 0xD800 || codePoint > 0xDFFF;
}

}  // namespace

Utf8Char decodeUtf8At(std::string_view text, std::size_t pos) {
    const unsigned first = byteAt(text, pos);
    const Lead lead = leadOf(first);
    if (lead.length == 1) {
        return {first, 1};
    }
    if (lead.length == 0 || text.size() - pos < lead.length) {
        return {kInvalid, 1};
    }
    char32_t codePoint = lead.bits;
    for (std::size_t i = 1; i < lead.length; ++i) {
        const unsigned next = byteAt(text, pos + i);
        if (!isContinuation(next)) {
            // Consumes just the lead byte, so decoding resumes at the byte that broke the
            // sequence, which may start a character itself.
            return {kInvalid, 1};
        }
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        codePoint = (codePoint << 6) | (next & 0x3FU);
    }
    if (!isValidScalar(codePoint, lead.length)) {
        return {kInvalid, 1};
    }
    return {codePoint, lead.length};
}

bool isWhiteSpaceChar(char32_t c) {
    if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0) {
        return true;
    }
    // Early exit: the remaining white space characters all lie at U+1680 or above.
    if (c < 0x1680) {
        return false;
    }
    return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

namespace {

// Byte position where the white space run at the start of the text ends.
std::size_t leadingWhiteSpaceEnd(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Utf8Char ch = decodeUtf8At(text, pos);
        if (!isWhiteSpaceChar(ch.codePoint)) {
            return pos;
        }
        pos += ch.length;
    }
    return pos;
}

// Byte position where the text ends once the trailing white space is cut. Walks forward so that
// invalid sequences decode exactly as they do from the front.
std::size_t trailingWhiteSpaceStart(std::string_view text) {
    std::size_t pos = 0;
    std::size_t end = 0;
    while (pos < text.size()) {
        const Utf8Char ch = decodeUtf8At(text, pos);
        pos += ch.length;
        if (!isWhiteSpaceChar(ch.codePoint)) {
            // Moves past each character that is not white space, so inner white space is kept: "a
            // b " ends at 3.
            end = pos;
        }
    }
    return end;
}

}  // namespace

std::string_view trimWhiteSpace(std::string_view text) {
    const std::size_t begin = leadingWhiteSpaceEnd(text);
    if (begin == text.size()) {
        return text.substr(begin);
    }
    const std::string_view rest = text.substr(begin);
    return rest.substr(0, trailingWhiteSpaceStart(rest));
}

bool isWhiteSpaceOnly(std::string_view text) {
    return leadingWhiteSpaceEnd(text) == text.size();
}

std::size_t utf8PrefixBytes(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i < count && pos < text.size(); ++i) {
        pos += decodeUtf8At(text, pos).length;
    }
    return pos;
}

}  // namespace exam
