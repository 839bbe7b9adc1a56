#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Result.h"

namespace exam {

// Puts an answer key into the text of an exam.json: the value of "QuestionAnswers" is
// replaced (or the member added at the end of the object), every other byte of the file kept,
// so the author's order, spacing and other fields survive.
class AnswerKeyWriter {
public:
    // The new text, or an error when the text is not one JSON object.
    static platform::Result<std::string> withKey(std::string_view text,
                                                 const std::vector<std::string>& key);
    // The key as a JSON array, ten entries a row, rows indented by four spaces.
    static std::string keyArray(const std::vector<std::string>& key);

private:
    static std::string placeKey(std::string_view text, const std::vector<std::string>& key);
};

}  // namespace exam
