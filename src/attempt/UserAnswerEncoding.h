#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exam {

// The user answer string of a page, built from what the page shows.
class UserAnswerEncoding {
public:
    // The letters of the options that are on, in option order: option i is the character with
    // code 65 + i (A, B, C ...). No option on gives the empty text.
    static std::string optionAnswer(const std::vector<bool>& togglesOn);
    // The option indices that the letters of an answer string name, read as UTF-8 in the
    // order written; characters below "A" name none.
    static std::vector<std::size_t> optionIndices(std::string_view answer);
    // One piece per drag field in field order: the name of the item lying in the field, or a
    // single space for an empty field; the empty text when no field holds an item.
    static std::string dragAnswer(const std::vector<std::optional<std::string>>& fieldItems);
    // Whether a page's answer says nothing: the empty text, or only the spaces of empty drag
    // fields (as older files hold for a drag page only looked at).
    static bool isUnanswered(std::string_view answer);
    static std::size_t countUnanswered(const std::vector<std::string>& userAnswers);
};

}  // namespace exam
