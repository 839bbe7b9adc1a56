#include "attempt/AnswerCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/LogCapture.h"

namespace exam {
namespace {

using ::testing::ElementsAre;

struct Case {
    std::string user;
    std::string correct;
    bool expected;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> kCases = {
        // The drag question with groups AB:C and three fields.
        {"BAC", "AB:C", true},
        {"ABC", "AB:C", true},
        {"CAB", "AB:C", false},
        {"AB ", "AB:C", false},
        {"   ", "AB:C", false},
        {"BACD", "AB:C", true},  // characters after the last group are not looked at
        {"", "AB:C", false},
        // Options with a multiple answer: exact, ordinal comparison.
        {"BD", "BD", true},
        {"B", "BD", false},
        {"BCD", "BD", false},
        {"bd", "BD", false},
        {"", "", true},
        // A drag answer without ":" must match field by field.
        {"ABC", "ABC", true},
        {"BAC", "ABC", false},
        // Empty groups take a stretch of length 0 and always pass.
        {"AB", "AB::", true},
        {"AB", ":AB", true},
        {"C", "::C", true},
        // A character written twice needs to occur only once in its stretch.
        {"AB", "AA:B", false},
        {"AAB", "AA:B", true},
        {"ABB", "AA:B", true},
        {"BA", "AAB", false},
        // The groups need more characters than the user answer holds: never read past the end.
        {"AB", "AB:C", false},
        {"A", "AA", false},
        {"A", "AA:", false},
        {"B", "A:B", false},
        // Characters are code points: a two-byte character fills one field.
        {"\xC3\xA9"
         "a",
         "\xC3\xA9:a", true},
        {"\xC3\xA9"
         "a",
         "a:\xC3\xA9", false},
        {"a\xC3\xA9",
         "\xC3\xA9"
         "a:",
         true},
        {"\xC3\xA9", "\xC3\xA9\xC3\xA9:", false},
        // Bytes that are no UTF-8 are characters of their own and match only themselves.
        {"\xFF", "\xFF:", true},
        {"\xFF", "\xFE:", false},
        {"\xC3", "\xC3\xA9:", false},
    };
    return kCases;
}

TEST(AnswerCheck, JudgesEveryEncodingWithAndWithoutLog) {
    for (const Case& c : cases()) {
        EXPECT_EQ(AnswerCheck::checkIfAnswerCorrect(c.user, c.correct), c.expected)
            << "'" << c.user << "' against '" << c.correct << "'";
        EXPECT_EQ(AnswerCheck::checkIfAnswerCorrectQuiet(c.user, c.correct), c.expected)
            << "quiet: '" << c.user << "' against '" << c.correct << "'";
    }
}

TEST(AnswerCheck, LogsEachGroupAndCharacterOfAGroupedJudgement) {
    platform::LogCapture log;
    EXPECT_TRUE(AnswerCheck::checkIfAnswerCorrect("BAC", "AB:C"));
    EXPECT_THAT(log.lines(), ElementsAre("User Answer Group 0:BA", "Correct Answer Group 0:AB",
                                         "BA contain A", "BA contain B", "User Answer Group 1:C",
                                         "Correct Answer Group 1:C", "C contain C"));

    log.clear();
    EXPECT_FALSE(AnswerCheck::checkIfAnswerCorrect("CAB", "AB:C"));
    EXPECT_THAT(log.lines(), ElementsAre("User Answer Group 0:CA", "Correct Answer Group 0:AB",
                                         "CA contain A", "CA not contain B"));
}

TEST(AnswerCheck, ShortUserAnswerLogsTheStretchItHas) {
    platform::LogCapture log;
    EXPECT_FALSE(AnswerCheck::checkIfAnswerCorrect("AB", "AB:C"));
    EXPECT_THAT(log.lines(), ElementsAre("User Answer Group 0:AB", "Correct Answer Group 0:AB",
                                         "AB contain A", "AB contain B", "User Answer Group 1:",
                                         "Correct Answer Group 1:C", " not contain C"));
}

TEST(AnswerCheck, QuietJudgementAndUngroupedAnswersWriteNothing) {
    platform::LogCapture log;
    EXPECT_TRUE(AnswerCheck::checkIfAnswerCorrectQuiet("BAC", "AB:C"));
    EXPECT_FALSE(AnswerCheck::checkIfAnswerCorrectQuiet("CAB", "AB:C"));
    EXPECT_TRUE(AnswerCheck::checkIfAnswerCorrect("BD", "BD"));
    EXPECT_FALSE(AnswerCheck::checkIfAnswerCorrect("", "AB:C"));
    EXPECT_TRUE(log.lines().empty());
}

TEST(AnswerCheck, JudgesEveryPageAndPagesWithoutACorrectAnswerAreWrong) {
    const std::vector<std::string> user = {"B", "", "BAC", "A", "A"};
    const std::vector<std::string> key = {"B", "", "AB:C", "C"};
    EXPECT_THAT(AnswerCheck::judgePages(user, key), ElementsAre(true, true, true, false, false));
    EXPECT_TRUE(AnswerCheck::judgePages({}, key).empty());
}

}  // namespace
}  // namespace exam
