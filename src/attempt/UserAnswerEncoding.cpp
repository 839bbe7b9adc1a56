/*
 * Converts between what a page shows and the single string stored as its answer. Option pages use
 * one character per chosen option, and drag pages join item names in field order. Both give the
 * empty string when nothing is chosen, and the unanswered test also accepts a string of spaces, so
 * both stored forms count alike.
 */
#include "attempt/UserAnswerEncoding.h"

#include <algorithm>

#include "bank/TextUtil.h"

namespace exam {

namespace {

// Has no four-byte form, so it is limited to code points below 0x10000; optionAnswer's cap keeps
// within that. Option 63 is code 128 and becomes the two bytes C2 80.
void appendUtf8(std::string& text, char32_t codePoint) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (codePoint < 0x80) {
        text += byte(codePoint);
    } else if (codePoint < 0x800) {
        text += byte(0xC0 | (codePoint >> 6));
        text += byte(0x80 | (codePoint & 0x3F));
    } else {
        text += byte(0xE0 | (codePoint >> 12));
        text += byte(0x80 | ((codePoint >> 6) & 0x3F));
        text += byte(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

std::string UserAnswerEncoding::optionAnswer(const std::vector<bool>& togglesOn) {
    std::string answer;
    // Past U+D7FF the letters would run into the surrogates; no page has that many options.
    const std::size_t count = std::min<std::size_t>(togglesOn.size(), 0xD800 - 65);
    for (std::size_t i = 0; i < count; ++i) {
        if (togglesOn[i]) {
            appendUtf8(answer, static_cast<char32_t>(65 + i));
        }
    }
    return answer;
}

std::vector<std::size_t> UserAnswerEncoding::optionIndices(std::string_view answer) {
    std::vector<std::size_t> indices;
    for (std::size_t pos = 0; pos < answer.size();) {
        const Utf8Char c = decodeUtf8At(answer, pos);
        pos += c.length;
        // U+FFFD is Unicode's replacement character, and taking it as a letter would name option
        // 65468. Other codes are not capped: "a" gives 32, so compare an index with the page's
        // option count before using it.
        if (c.codePoint >= 65 && c.codePoint != 0xFFFD) {
            indices.push_back(static_cast<std::size_t>(c.codePoint - 65));
        }
    }
    return indices;
}

std::string UserAnswerEncoding::dragAnswer(
    const std::vector<std::optional<std::string>>& fieldItems) {
    std::string answer;
    for (const auto& item : fieldItems) {
        // The space keeps an empty field's place: B, nothing, A gives "B A". With all fields empty
        // only spaces remain, which the return turns into the empty text.
        answer += item.value_or(" ");
    }
    return isUnanswered(answer) ? std::string() : answer;
}

bool UserAnswerEncoding::isUnanswered(std::string_view answer) {
    return answer.find_first_not_of(' ') == std::string_view::npos;
}

std::size_t UserAnswerEncoding::countUnanswered(const std::vector<std::string>& userAnswers) {
    return static_cast<std::size_t>(
        std::count_if(userAnswers.begin(), userAnswers.end(),
                      [](const std::string& answer) { return isUnanswered(answer); }));
}

}  // namespace exam
