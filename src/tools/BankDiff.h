#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace exam {

// What a new version of a bank changes, question by question. Questions are matched across the
// two versions by their content (the edit distance of their texts), not by their numbers, so a
// question that moved or was reworded is told from one that was removed or added.
class BankDiff {
public:
    // One block of a bank, read from its header line to the next line containing "Question No".
    struct Question {
        std::int32_t number = 0;
        std::string text;                  // the question text lines, trimmed, joined by a space
        std::vector<std::string> options;  // the option lines, trimmed, blank ones left out
        std::string answer;                // as the answer key collector reads it
        std::string explanation;           // the lines after the answer, trimmed, joined by a space
    };

    enum class Change { Unchanged, Reworded, Moved, Added, Removed };

    struct Entry {
        Change change = Change::Unchanged;
        std::int32_t oldNumber = 0;  // 0 for an added question
        std::int32_t newNumber = 0;  // 0 for a removed question
        double similarity = 1.0;     // of the two question texts, 0 to 1
        bool textChanged = false;
        bool optionsChanged = false;
        bool explanationChanged = false;  // of a question in both versions
        std::string oldAnswer;
        std::string newAnswer;
        std::string markedText;     // the text with removed words as [-…-], added as {+…+}
        std::string markedOptions;  // the same for the options joined by " | ", when changed

        bool answerChanged() const {
            return oldNumber > 0 && newNumber > 0 && oldAnswer != newAnswer;
        }
        // Neither its text, options, answer, explanation nor number changed.
        bool same() const {
            return change == Change::Unchanged && oldNumber == newNumber && !answerChanged() &&
                   !explanationChanged;
        }
    };

    // Texts at least this alike are taken for the same question.
    static constexpr double kSameQuestion = 0.5;

    static std::vector<Question> questions(const std::vector<std::string>& lines);
    // Entries of the new version in its order, then the removed questions in the old order.
    static std::vector<Entry> compare(const std::vector<Question>& before,
                                      const std::vector<Question>& after);
    // Whether the two versions differ at all (diff exits 1 then).
    static bool differ(const std::vector<Entry>& entries);
    // The words of `after`, with the words of `before` that it lacks marked [-…-] and its own
    // new words marked {+…+}.
    static std::string markWords(std::string_view before, std::string_view after);

    // One line per entry ("Q5: reworded (93% alike) ..."), unchanged ones only with `all` (or
    // when their number, answer or explanation changed), then a summary line. A question is
    // "moved" when its order against the others changed; one that only took a new number (after
    // a removed or added question) is "renumbered": the same question, but saved answers that
    // go by its number now fall on another question.
    static std::vector<std::string> report(const std::vector<Entry>& entries, bool all = false);
    static nlohmann::json toJson(const std::vector<Entry>& entries);
    static const char* changeName(Change change);
};

}  // namespace exam
