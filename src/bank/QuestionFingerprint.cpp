#include "bank/QuestionFingerprint.h"

#include <algorithm>
#include <string>

namespace exam {
namespace {

constexpr std::uint64_t kOffset = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Hashes the words of the text, one space between them, none at either end.
void hashWords(std::uint64_t& hash, std::string_view text) {
    bool pendingSpace = false;
    bool any = false;
    for (const char c : text) {
        if (isSpace(c)) {
            pendingSpace = any;
            continue;
        }
        if (pendingSpace) {
            hash = (hash ^ static_cast<std::uint8_t>(' ')) * kPrime;
            pendingSpace = false;
        }
        hash = (hash ^ static_cast<std::uint8_t>(c)) * kPrime;
        any = true;
    }
}

}  // namespace

std::uint64_t QuestionFingerprint::ofText(std::string_view text, std::string_view options) {
    std::uint64_t hash = kOffset;
    hashWords(hash, text);
    hash = (hash ^ 0x1fu) * kPrime;  // keeps text and options apart
    hashWords(hash, options);
    return hash;
}

std::uint64_t QuestionFingerprint::of(const QuestionParser& parser, std::int32_t bankQuestion) {
    // The same page number for every question: the "Qn. " the parse puts in front is no part
    // of the question.
    const ParsedQuestion parsed = parser.parse(1, bankQuestion, "");
    std::string_view text = parsed.CurrentQuestinData;
    text.remove_prefix(std::min(text.size(), std::string_view("Q1. ").size()));
    return ofText(text, parsed.CurrentAnswerList);
}

}  // namespace exam
