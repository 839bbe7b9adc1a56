/*
 * Rewrites answer keys into the order in which user answers are built, leaving drag questions
 * alone. The text of a key cannot show which kind its question is, so apply asks the parser, but
 * only for keys that ordering would change. Running it again changes nothing more.
 */
#include "bank/AnswerKeyOrder.h"

#include <algorithm>
#include <array>

#include "bank/BankText.h"
#include "bank/QuestionParser.h"
#include "config/Settings.h"
#include "platform/io/ResourceStore.h"

namespace exam {

namespace {

// True for an empty key as well. It also guards the subscript in ordered, which needs c - 'A' to
// lie within 0 to 25.
bool lettersOnly(std::string_view key) {
    return std::all_of(key.begin(), key.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

std::string AnswerKeyOrder::ordered(std::string_view key) {
    if (!lettersOnly(key)) {
        return std::string(key);
    }
    // One flag per letter sorts and removes repeats in one pass: "CAC" sets A and C, and reading
    // the flags upwards gives "AC".
    std::array<bool, 26> named{};
    for (char c : key) {
        named[static_cast<std::size_t>(c - 'A')] = true;
    }
    std::string out;
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (named[i]) {
            out += static_cast<char>('A' + i);
        }
    }
    return out;
}

bool AnswerKeyOrder::repeatsALetter(std::string_view key) {
    return lettersOnly(key) && ordered(key).size() != key.size();
}

void AnswerKeyOrder::apply(std::span<const std::string_view> bankLines,
                           std::vector<std::string>& key) {
    const QuestionParser parser(bankLines);
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto question = static_cast<std::int32_t>(i + 1);
        if (ordered(key[i]) == key[i]) {
            continue;  // nothing to decide: no need to parse the block
        }
        if (!parser.parse(question, question, key[i]).IsDragQuestion) {
            key[i] = ordered(key[i]);
        }
    }
}

void AnswerKeyOrder::applyTo(const platform::ResourceStore& store, SettingsValues& settings) {
    const auto text = loadBankText(store, settings.ExamName);
    if (!text) {
        return;
    }
    // These are views into text, which must stay alive until apply returns.
    const std::vector<std::string_view> lines = lineViews(*text);
    apply(lines, settings.QuestionAnswers);
}

}  // namespace exam
