/*
 * Feeds small banks to collectAnswers and compares both results of a run: the returned key, with
 * one entry for each question asked for, and the log, where messages about defects come before one
 * line with the whole key. Inline banks go through collect, and the first test reads a bank file
 * with many defects. A defective question still gets its entry, if need be an empty one, so later
 * entries keep their places.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/BankText.h"
#include "platform/io/LogCapture.h"
#include "support/TempDir.h"
#include "tools/BankInput.h"
#include "tools/collectAnswers.h"

namespace exam {
namespace {

// Builds an expected log line: question number, text, then a run of exclamation marks whose length
// differs by kind of message, 143 or 147.
std::string message(int question, const std::string& what, std::size_t bangs) {
    return "Question " + std::to_string(question) + ": " + what + std::string(bangs, '!');
}

std::vector<std::string> collect(std::string_view bank, std::int32_t count,
                                 platform::LogCapture& log) {
    // Cleared first, so that a test that reuses one log for several banks counts the messages of
    // the last run only.
    log.clear();
    return collectAnswers(splitLines(bank)).run(count);
}

TEST(CollectAnswers, KeyLineFollowsTheDefectMessagesOfEveryQuestion) {
    auto lines = loadBankFile(EXAM_TEST_DATA_DIR "/tools/answers/defects.txt");
    ASSERT_TRUE(lines.ok()) << lines.error().message;
    SettingsValues settings;
    settings.TotalQuestionsPro = 11;
    platform::LogCapture log;

    auto key = collectAnswers(*lines).run(settings);

    const std::string connect = "Connect String Detected!!! Q:4";
    // Messages come by question, then by check. Questions 8 and 10 have no block and so no answer
    // either, which gives two messages each. A message does not empty the entry: question 9 has a
    // wrong answer list and still puts E into the key.
    const std::vector<std::string> expected = {
        message(3, "Answers>3 ", 147),
        connect,
        connect,
        connect,
        message(5, "Wrong answer list", 147),
        message(5, "Wrong answer list", 147),
        message(5, "Wrong answer list", 147),
        message(5, "Wrong answer list", 147),
        message(8, "Doesn't exist ", 143),
        message(8, "No answer ", 147),
        message(9, "Wrong answer list", 147),
        message(10, "Doesn't exist ", 143),
        message(10, "No answer ", 147),
        message(11, "No answer ", 147),
        R"(Answers:"B","AC","ABCD","C","D","A","D","","E","","",)",
    };
    EXPECT_EQ(log.lines(), expected);
    EXPECT_EQ(key,
              (std::vector<std::string>{"B", "AC", "ABCD", "C", "D", "A", "D", "", "E", "", ""}));
}

TEST(CollectAnswers, MissingQuestionsFillTheKeyWithEmptyEntries) {
    platform::LogCapture log;
    auto key = collect("Question No : 1\nQ\nA. a\nB. b\nAnswer : A\nQuestion No\n", 3, log);

    EXPECT_EQ(key, (std::vector<std::string>{"A", "", ""}));
    // A comma follows each entry, the last one too, and an empty entry is printed as a pair of
    // quotes.
    EXPECT_EQ(log.lines().back(), R"(Answers:"A","","",)");
    EXPECT_EQ(log.count(message(2, "Doesn't exist ", 143)), 1u);
    EXPECT_EQ(log.count(message(3, "No answer ", 147)), 1u);
}

TEST(CollectAnswers, HeaderSearchIsAContainmentTestFromTheFirstLine) {
    platform::LogCapture log;
    // Question 1 has no header of its own, so it is found in the header of question 12; the
    // header of 12 holds no header text of question 2.
    auto key = collect("Question No : 12\nQ\nA. a\nAnswer : C\nQuestion No\n", 12, log);

    // "Question No : 12" contains "Question No : 1" as well as itself, so entries 1 and 12 both
    // get C, and entries 2 to 11 stay empty.
    EXPECT_EQ(key, (std::vector<std::string>{"C", "", "", "", "", "", "", "", "", "", "", "C"}));
    EXPECT_EQ(log.count(message(2, "Doesn't exist ", 143)), 1u);
    EXPECT_EQ(log.count(message(1, "Doesn't exist ", 143)), 0u);
}

TEST(CollectAnswers, WordLengthIsCountedInCharacters) {
    struct Case {
        std::string optionLine;
        std::size_t messages;
    };
    // A word is reported from 16 characters on. A count of bytes would report the fifteen two-byte
    // letters, which take 30. The tab case is 1 + 1 + 8 + 1 + 8 = 19 characters without a space
    // after the option letter, so it is one word.
    const Case cases[] = {
        {"A. abcdefghijklmno", 0},   // 15 characters
        {"A. abcdefghijklmnop", 1},  // 16 characters
        {"A. \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         0},                                          // 15 characters, 30 bytes
        {"A. abcdefghijklmnop abcdefghijklmnop", 2},  // once per word
        {"A. x\tabcdefgh\tabcdefgh", 1},              // split at spaces only
    };
    platform::LogCapture log;
    for (const Case& c : cases) {
        collect("Question No : 1\nQ\n" + c.optionLine + "\nAnswer : A\nQuestion No\n", 1, log);
        EXPECT_EQ(log.count("Connect String Detected!!! Q:1"), c.messages) << c.optionLine;
    }
}

TEST(CollectAnswers, AnswerLineIsTrimmedCutAndStrippedOfCommas) {
    // Commas go but the space inside "A, C" stays, and so does the colon of AB:C. Trimming covers
    // the carriage return and the two Unicode spaces. That literal is split before D because a hex
    // escape would otherwise take the D in as a digit.
    const std::pair<std::string, std::string> cases[] = {
        {"Answer : B", "B"},
        {"Answer : A,C", "AC"},
        {"Answer : A, C", "A C"},
        {"  Answer :   BD  \r", "BD"},
        {"Answer : AB:C", "AB:C"},
        {"Answer :\xC2\xA0"
         "D\xE2\x80\x83",
         "D"},  // no-break space, em space
        {"Answer : ", ""},
    };
    for (const auto& [line, answer] : cases) {
        EXPECT_EQ(collectAnswers::answerOf(line), answer) << line;
    }
}

TEST(CollectAnswers, CrLfBlockGivesTheSameKeyAndNoMessages) {
    platform::LogCapture log;
    // A carriage return left on a line would show up in the key entry. The E after the answer line
    // belongs to the explanation and is no fifth option.
    auto key = collect(
        "Question No : 1\r\nQ\r\nA. a\r\nB. b\r\nC. c\r\nD. d\r\nAnswer : D\r\nE\r\nQuestion "
        "No\r\n",
        1, log);

    EXPECT_EQ(key, std::vector<std::string>{"D"});
    EXPECT_EQ(log.lines(), std::vector<std::string>{R"(Answers:"D",)"});
}

TEST(CollectAnswers, BlockCutOffByTheEndOfTheBankStopsThere) {
    platform::LogCapture log;
    // The first bank ends before its options, the second before its answer line and without a last
    // line break. The search for the next part has to stop at the last line instead of reading
    // past it.
    auto noOptions = collect("Question No : 1\nQuestion text only\n", 1, log);
    EXPECT_EQ(noOptions, std::vector<std::string>{""});
    EXPECT_TRUE(log.contains(message(1, "No answer ", 147)));

    auto noAnswer = collect("Question No : 1\nQ\nA. a\nB. b", 1, log);
    EXPECT_EQ(noAnswer, std::vector<std::string>{""});
    EXPECT_TRUE(log.contains(message(1, "No answer ", 147)));
}

TEST(CollectAnswers, NoQuestionsGiveAnEmptyKeyLine) {
    platform::LogCapture log;
    EXPECT_TRUE(collect("", 0, log).empty());
    // With no questions the prefix is still logged, with nothing after it.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Answers:"});
}

}  // namespace
}  // namespace exam
