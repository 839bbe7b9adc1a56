/*
 * Checks that AnswerKeyWriter::withKey puts a key into JSON text and leaves the rest of the text
 * as it was. The cases hold the text before and after, built around one shared rendering of the
 * key, and whole strings are compared, so one changed space or line break fails. Text that is not
 * a complete object has to come back as an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/AnswerKeyWriter.h"

namespace exam {
namespace {

const std::vector<std::string> kKey = {"B", "AC"};
// The expected rendering of kKey, with the same fixed indentation whether the text around it is on
// one line or many.
const std::string kArray = "[\n    \"B\", \"AC\"\n  ]";

struct Case {
    const char* name;
    std::string before;
    std::string after;
};

// Only the key's value changes; the author's order, spacing and other fields stay.
TEST(AnswerKeyWriter, ReplacesOrAddsTheKeyAndKeepsTheRest) {
    // In notAValueButAField the name occurs as a value and inside a nested object. Neither is the
    // top-level field, so a new one is appended.
    const Case cases[] = {
        {"replaced", "{\"ExamName\": \"X\",\n \"QuestionAnswers\": [\"A\"], \"ExamTime\": 60}\n",
         "{\"ExamName\": \"X\",\n \"QuestionAnswers\": " + kArray + ", \"ExamTime\": 60}\n"},
        {"replacedLast", "{ \"QuestionAnswers\" : [ ] }",
         "{ \"QuestionAnswers\" : " + kArray + " }"},
        {"notAValueButAField",
         "{\"ExamFullName\": \"QuestionAnswers\", \"Q\": {\"QuestionAnswers\": 1}}",
         "{\"ExamFullName\": \"QuestionAnswers\", \"Q\": {\"QuestionAnswers\": 1},\n  "
         "\"QuestionAnswers\": " +
             kArray + "\n}"},
        {"added", "{\n  \"ExamName\": \"X\"\n}\n",
         "{\n  \"ExamName\": \"X\",\n  \"QuestionAnswers\": " + kArray + "\n}\n"},
        {"emptyObject", "{}", "{\n  \"QuestionAnswers\": " + kArray + "\n}"},
        {"byteOrderMark", "\xEF\xBB\xBF{\"QuestionAnswers\": \"none\"}",
         "\xEF\xBB\xBF{\"QuestionAnswers\": " + kArray + "}"},
    };
    for (const Case& c : cases) {
        const auto written = AnswerKeyWriter::withKey(c.before, kKey);
        ASSERT_TRUE(written.ok()) << c.name << ": " << written.error().message;
        EXPECT_EQ(*written, c.after) << c.name;
    }
}

TEST(AnswerKeyWriter, RefusesWhatIsNotAnObject) {
    // The array is valid JSON but has no fields; the second text breaks off before its value.
    EXPECT_FALSE(AnswerKeyWriter::withKey("[1, 2]", kKey).ok());
    EXPECT_FALSE(AnswerKeyWriter::withKey("{\"a\": ", kKey).ok());
}

}  // namespace
}  // namespace exam
