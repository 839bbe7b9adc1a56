#pragma once

#include <cstddef>
#include <string_view>

namespace exam {

// One decoded UTF-8 character: its code point and how many bytes it takes. A byte that does not
// start a valid sequence decodes as U+FFFD, one byte long, so no text can make decoding fail.
struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t length = 1;
};

// Decodes the character starting at byte `pos` (pos < text.size()).
Utf8Char decodeUtf8At(std::string_view text, std::size_t pos);

// True for the characters counted as white space: U+0009-000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000-200A, U+2028, U+2029, U+202F, U+205F and U+3000.
bool isWhiteSpaceChar(char32_t codePoint);

// The text without leading and trailing white space (decoded from UTF-8).
std::string_view trimWhiteSpace(std::string_view text);

// True when the text is empty or holds white space only.
bool isWhiteSpaceOnly(std::string_view text);

// Byte length of the first `count` characters of the text, or of the whole text when it is
// shorter; never ends inside a UTF-8 sequence.
std::size_t utf8PrefixBytes(std::string_view text, std::size_t count);

}  // namespace exam
