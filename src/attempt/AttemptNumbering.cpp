/*
 * Reads attempt numbers out of file names and picks the number for the next file. The three public
 * functions share one path: numberText cuts out the text after the word, and parseInteger turns it
 * into an int32 or nothing. Reading is lenient about signs, white space and leading zeros, while
 * isNumberedName also demands the plain spelling.
 */
#include "attempt/AttemptNumbering.h"

#include <charconv>
#include <limits>
#include <string>

#include "attempt/AttemptName.h"

namespace exam {
namespace {

bool isWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Bytes of the UTF-8 sequence that starts with `lead`; 0 for a sequence of four bytes, which
// stands for two UTF-16 units, so that skipping "one character" leaves half of it behind.
std::size_t characterLength(unsigned char lead) {
    if (lead < 0xC0) {
        return 1;
    }
    if (lead < 0xE0) {
        return 2;
    }
    return lead < 0xF0 ? 3 : 0;
}

std::optional<std::int32_t> parseInteger(std::string_view text) {
    while (!text.empty() && isWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isWhite(text.back())) {
        text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars takes a minus of its own, so without this check "--5" would be read as 5.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    // 64 bits hold 2147483648, the magnitude of the lowest int32, which would not fit an int32
    // before the sign is applied.
    std::int64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // Text left over refuses the whole, so "12.bak" carries no number.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// The text that starts one character after the end of the first occurrence of the word.
std::optional<std::string_view> numberText(std::string_view fileName, std::string_view word) {
    std::size_t at = fileName.find(word);
    if (at == std::string_view::npos || at + word.size() >= fileName.size()) {
        return std::nullopt;
    }
    std::size_t skip = characterLength(static_cast<unsigned char>(fileName[at + word.size()]));
    std::size_t start = at + word.size() + skip;
    // A start past the end means the skipped character is cut short; a start right at the end
    // leaves an empty text, which parseInteger refuses.
    if (skip == 0 || start > fileName.size()) {
        return std::nullopt;
    }
    return fileName.substr(start);
}

}  // namespace

std::optional<std::int32_t> attemptNumber(std::string_view fileName, std::string_view word) {
    const auto text = numberText(fileName, word);
    return text ? parseInteger(*text) : std::nullopt;
}

bool isNumberedName(std::string_view fileName, std::string_view word) {
    const auto text = numberText(fileName, word);
    const auto number = text ? parseInteger(*text) : std::nullopt;
    // Writing the number back exposes other spellings: "+7" and "07" both read as 7 but differ
    // from "7".
    return number && *number >= 1 && *text == std::to_string(*number);
}

std::optional<std::int32_t> nextAttemptNumber(std::span<const std::string> names,
                                              std::string_view word) {
    // Starting at 0 keeps negative numbers out: "Exam--5" alone reads as -5 and still gives 1.
    std::int32_t highest = 0;
    for (const std::string& name : names) {
        if (!AttemptName::kindOf(name)) {
            continue;
        }
        auto number = attemptNumber(name, word);
        if (number && *number > highest) {
            highest = *number;
        }
    }
    if (highest == std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return highest + 1;
}

}  // namespace exam
