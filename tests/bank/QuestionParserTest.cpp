/*
 * Pins down how QuestionParser cuts one question block out of the lines of a bank: question text
 * up to the first option line, options up to the answer line, explanation up to the next heading.
 * The small tests go through parseText or parseLines, which build a parser for a single call; the
 * last test runs a generated bank through two parsers and compares them. Page number and bank
 * number are separate inputs: the first goes into the "Q3." label, the second picks the block.
 */
#include "bank/QuestionParser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/BankText.h"
#include "bank/PieceList.h"
#include "support/BankGenerator.h"

namespace exam {
namespace {

using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

// The answer comes from the caller, not from the block's answer line, so a test that leaves it out
// gets "A" whatever its text says.
ParsedQuestion parseLines(const Lines& lines, std::int32_t page, std::int32_t bankQuestion,
                          std::string_view answer = "A") {
    return QuestionParser(lines).parse(page, bankQuestion, answer);
}

ParsedQuestion parseText(std::string_view text, std::int32_t page, std::int32_t bankQuestion) {
    // The split lines are a temporary that dies on return, while the tests read the result
    // afterwards, so a ParsedQuestion must hold its own text and not views into the lines.
    return parseLines(splitLines(text), page, bankQuestion);
}

// Block 7 sits between a block with other text and a bare heading: picking the wrong block shows
// at once, and heading 8 ends the explanation of 7. There is no block 9, which
// MissingHeaderKeepsTheStartValues relies on.
const Lines kWorkedExample = {
    "Question No : 6",
    "Six.",
    "A. six",
    "Answer : B",
    "Explanation six.",
    "Question No : 7",
    "Two primary colours are mixed in equal parts.",
    "Which colour results from mixing blue and yellow paint?",
    "{Q7-1}",
    "A. Green",
    "B. Orange",
    "C. Purple",
    "D. Brown",
    "Answer : A",
    "Blue and yellow pigments leave only the green part of the light.",
    "{Q7-e1}",
    "Question No : 8",
};

TEST(QuestionParserTest, PageThreeShowsBankQuestionSeven) {
    const ParsedQuestion q = parseLines(kWorkedExample, 3, 7, "A");
    EXPECT_EQ(q.CurrentQuestinData,
              "Q3. Two primary colours are mixed in equal parts.\n"
              "Which colour results from mixing blue and yellow paint?\n{Q7-1}\n");
    EXPECT_EQ(q.CurrentAnswerList, "A. Green\nB. Orange\nC. Purple\nD. Brown\n");
    EXPECT_THAT(q.CurrentAnswerListbyLine,
                ElementsAre("A. Green", "B. Orange", "C. Purple", "D. Brown"));
    EXPECT_EQ(q.CurrentExplanation,
              "Blue and yellow pigments leave only the green part of the light.\n{Q7-e1}");
    EXPECT_EQ(q.CurrentAnswer, "A");
    EXPECT_EQ(q.QuestionNo, "Q3.");
    EXPECT_FALSE(q.IsDragQuestion);

    // Image markers carry the bank number, so the lookup gets 7 although the page is 3. The piece
    // at index 0 is not the marker; the one at index 1 gives the image name.
    std::vector<std::string> pieces;
    checkImageExist(q.CurrentQuestinData, 7, pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(questionImageName(pieces[1], 7), "Q7-1");
}

TEST(QuestionParserTest, DragBlock) {
    const ParsedQuestion q = parseText(
        "Question No : 12\n"
        "Put the three steps into the fields in the order in which they are done.\n"
        "A. Drag\n"
        "Answer : AB:C\n"
        "Steps A and B may be done in either order; step C comes last.\n"
        "Question No : 13\n",
        5, 12);
    // The option line "A. Drag" makes this a drag question, not the answer: parseText passes "A"
    // and never the "AB:C" of the block.
    EXPECT_TRUE(q.IsDragQuestion);
    EXPECT_THAT(q.CurrentAnswerListbyLine, ElementsAre("A. Drag"));
    EXPECT_EQ(q.CurrentExplanation,
              "Steps A and B may be done in either order; step C comes last.");
}

// 1 is also the start of 10 and 100, and 10 the start of 100, so a match on leading digits alone
// could land on a wrong block. The closing "Question No : End" gives block 100 a heading to stop
// at.
TEST(QuestionParserTest, QuestionOneIsFoundAtItsOwnHeader) {
    Lines lines;
    for (int n = 1; n <= 100; ++n) {
        lines.insert(lines.end(),
                     {"Question No : " + std::to_string(n), "Text " + std::to_string(n), "A. a",
                      "Answer : A", "Why " + std::to_string(n)});
    }
    lines.emplace_back("Question No : End");
    EXPECT_EQ(parseLines(lines, 1, 1).CurrentExplanation, "Why 1");
    EXPECT_EQ(parseLines(lines, 2, 10).CurrentExplanation, "Why 10");
    EXPECT_EQ(parseLines(lines, 3, 100).CurrentExplanation, "Why 100");
}

// The marker "A. " counts inside a line too, not just at its start. The whole line "The answer is
// A. Pick one." therefore moves to the options and is missing from the question text.
TEST(QuestionParserTest, OptionMarkerInsideTheQuestionTextStartsTheOptions) {
    const ParsedQuestion q = parseText(
        "Question No : 1\nFirst line.\nThe answer is A. Pick one.\nA. x\nAnswer : A\nQuestion No",
        1, 1);
    EXPECT_EQ(q.CurrentQuestinData, "Q1. First line.\n");
    EXPECT_THAT(q.CurrentAnswerListbyLine, ElementsAre("The answer is A. Pick one.", "A. x"));
}

// Only a line that starts with "Question No" (after white space) ends the explanation; one that
// mentions it further on is shown whole.
TEST(QuestionParserTest, OnlyAHeadingAtTheStartOfALineEndsTheExplanation) {
    const ParsedQuestion q = parseText(
        "Question No : 1\nQ\nA. x\nAnswer : A\nKeep this.\nSee Question No 5.\nKept.\n"
        "  Question No : 2\nQ2\n",
        1, 1);
    EXPECT_EQ(q.CurrentExplanation, "Keep this.\nSee Question No 5.\nKept.");
    EXPECT_EQ(
        parseText("Question No : 1\nQ\nA. x\nAnswer : A\nWhy\nQuestion No : End\nAfter\n", 1, 1)
            .CurrentExplanation,
        "Why");
}

// Blank lines between options stay as entries of their own, "" and " " here, while those after the
// last option go. Trimming the joined option text at its ends and then splitting it gives this
// result.
TEST(QuestionParserTest, BlankOptionLines) {
    const ParsedQuestion q =
        parseText("Question No : 1\nQ\nA. x\n\n \nB. y\n\n\t\nAnswer : A\nQuestion No\n", 1, 1);
    EXPECT_THAT(q.CurrentAnswerListbyLine, ElementsAre("A. x", "", " ", "B. y"));
}

// Lines split at "\n" keep their "\r". Trimming reaches only the outer ends of the option text, so
// "A. x\r\nB. y\r\n" becomes "A. x\r" and "B. y".
TEST(QuestionParserTest, CrLfStaysOnEveryOptionButTheLast) {
    const ParsedQuestion q = parseText(
        "Question No : 1\r\nQ\r\nA. x\r\nB. y\r\nAnswer : A\r\nWhy\r\nQuestion No : 2\r\n", 1, 1);
    EXPECT_EQ(q.CurrentQuestinData, "Q1. Q\r\n");
    EXPECT_THAT(q.CurrentAnswerListbyLine, ElementsAre("A. x\r", "B. y"));
    EXPECT_EQ(q.CurrentExplanation, "Why");
}

// As the last option line, "A. Drag" has lost its "\r" and matches the drag marker; with "B. b"
// after it, it stays "A. Drag\r" and does not. Longer text such as "A. Drag it" is no match
// either.
TEST(QuestionParserTest, DragMarkerWithCrIsDragOnlyAsTheLastOptionLine) {
    EXPECT_TRUE(parseText("Question No : 1\r\nQ\r\nA. Drag\r\nAnswer : AB\r\nQuestion No\r\n", 1, 1)
                    .IsDragQuestion);
    EXPECT_FALSE(
        parseText("Question No : 1\r\nQ\r\nA. Drag\r\nB. b\r\nAnswer : AB\r\nQuestion No\r\n", 1, 1)
            .IsDragQuestion);
    EXPECT_FALSE(parseText("Question No : 1\nQ\nA. Drag it\nAnswer : AB\nQuestion No\n", 1, 1)
                     .IsDragQuestion);
}

TEST(QuestionParserTest, ExplanationLosesOuterBlankLinesOnly) {
    const ParsedQuestion q = parseText(
        "Question No : 1\nQ\nA. x\nAnswer : A\n\n \r\nOne.\n\nTwo.\n\t\n\nQuestion No : 2\n", 1, 1);
    EXPECT_EQ(q.CurrentExplanation, "One.\n\nTwo.");
}

// Without a matching block only the page label and the caller's answer are filled in. The option
// list still holds one empty entry, so code that counts options sees 1 and not 0.
TEST(QuestionParserTest, MissingHeaderKeepsTheStartValues) {
    const ParsedQuestion q = parseLines(kWorkedExample, 4, 9, "BC");
    EXPECT_EQ(q.CurrentQuestinData, "Q4. ");
    EXPECT_EQ(q.CurrentAnswerList, "");
    EXPECT_THAT(q.CurrentAnswerListbyLine, ElementsAre(""));
    EXPECT_EQ(q.CurrentExplanation, "");
    EXPECT_EQ(q.CurrentAnswer, "BC");
    EXPECT_EQ(q.QuestionNo, "Q4.");
    EXPECT_FALSE(q.IsDragQuestion);
    EXPECT_EQ(parseLines({}, 1, 1).CurrentQuestinData, "Q1. ");
    EXPECT_EQ(parseLines(kWorkedExample, 1, -7).CurrentQuestinData, "Q1. ");
}

TEST(QuestionParserTest, SectionsThatNeverCloseStopAtTheLastLine) {
    // No option line: everything after the header is question text.
    ParsedQuestion q = parseText("Question No : 1\nQ\nAnswer : A\nWhy", 1, 1);
    EXPECT_EQ(q.CurrentQuestinData, "Q1. Q\nAnswer : A\nWhy\n");
    EXPECT_THAT(q.CurrentAnswerListbyLine, ElementsAre(""));
    // No answer line: everything from the first option on is options.
    q = parseText("Question No : 1\nQ\nA. x\nB. y\nQuestion No : 2", 1, 1);
    EXPECT_THAT(q.CurrentAnswerListbyLine, ElementsAre("A. x", "B. y", "Question No : 2"));
    EXPECT_EQ(q.CurrentExplanation, "");
    // No closing "Question No" line after the last explanation.
    q = parseText("Question No : 1\nQ\nA. x\nAnswer : A\nWhy\nMore\n", 1, 1);
    EXPECT_EQ(q.CurrentExplanation, "Why\nMore");
    // The header is the last line, or the answer line is.
    q = parseText("Question No : 1", 1, 1);
    EXPECT_EQ(q.CurrentQuestinData, "Q1. ");
    q = parseText("Question No : 1\nQ\nA. x\nAnswer : A", 1, 1);
    EXPECT_EQ(q.CurrentExplanation, "");
}

// Only an option line ends the question text, so the heading of block 2 is taken in as text.
// Options and explanation then come from block 2, though block 1 was asked for.
TEST(QuestionParserTest, BlockWithoutOptionLineBorrowsTheNextBlocks) {
    const ParsedQuestion q = parseText(
        "Question No : 1\nQ1\nAnswer : A\nWhy 1\nQuestion No : 2\nQ2\nA. two\nAnswer : B\nWhy 2\n"
        "Question No\n",
        1, 1);
    EXPECT_EQ(q.CurrentQuestinData, "Q1. Q1\nAnswer : A\nWhy 1\nQuestion No : 2\nQ2\n");
    EXPECT_THAT(q.CurrentAnswerListbyLine, ElementsAre("A. two"));
    EXPECT_EQ(q.CurrentExplanation, "Why 2");
}

TEST(QuestionParserTest, InvalidUtf8AndHugeLinesParse) {
    const std::string huge(1 << 20, 'x');
    const std::string hugeBlank(1 << 20, ' ');
    const Lines lines = {"Question No : 1",
                         huge,
                         "\xFF\xFE\xC3",
                         "A. \xE2\x82",
                         "\xC2\xA0",
                         "Answer : A",
                         hugeBlank + "\xC0" + hugeBlank,
                         hugeBlank,
                         "Question No : " + std::string(1 << 20, '9')};
    // Broken UTF-8 must come back byte for byte. U+00A0 ("\xC2\xA0") is white space and goes as a
    // trailing option line, and of the two huge explanation lines just "\xC0" is left after
    // trimming.
    const ParsedQuestion q = parseLines(lines, 2, 1);
    EXPECT_EQ(q.CurrentQuestinData, "Q2. " + huge + "\n\xFF\xFE\xC3\n");
    EXPECT_THAT(q.CurrentAnswerListbyLine, ElementsAre("A. \xE2\x82"));
    EXPECT_EQ(q.CurrentExplanation, "\xC0");
    // Nine 9s are only the start of the digits in the last heading, so no block is found.
    EXPECT_EQ(parseLines(lines, 1, 999999999).CurrentQuestinData, "Q1. ");
}

class GeneratedBankTest : public ::testing::TestWithParam<int> {};

TEST_P(GeneratedBankTest, EveryPageMatchesItsKind) {
    using testing_support::QuestionKind;
    const testing_support::GeneratedBank bank =
        testing_support::generateBank({.questions = 767, .crlfEvery = GetParam()});
    const Lines lines = splitLines(bank.text);
    const QuestionParser parser(lines);
    // The app's parser: views into the bank text, not a copy of each line.
    const std::vector<std::string_view> views = lineViews(bank.text);
    // The views point into bank.text, which must stay alive and unchanged for as long as overViews
    // is used.
    const QuestionParser overViews(views);
    for (std::int32_t n = 1; n <= 767; ++n) {
        const QuestionKind kind = testing_support::kindOf(n);
        const ParsedQuestion q = parser.parse(n, n, bank.answerKey[n - 1]);
        const ParsedQuestion viewed = overViews.parse(n, n, bank.answerKey[n - 1]);
        EXPECT_EQ(viewed.CurrentQuestinData, q.CurrentQuestinData) << n;
        EXPECT_EQ(viewed.CurrentAnswerList, q.CurrentAnswerList) << n;
        EXPECT_EQ(viewed.CurrentExplanation, q.CurrentExplanation) << n;
        const std::size_t options = kind == QuestionKind::Drag       ? 1
                                    : kind == QuestionKind::Multiple ? 5
                                                                     : 4;
        ASSERT_EQ(q.CurrentAnswerListbyLine.size(), options) << n;
        EXPECT_EQ(q.IsDragQuestion, kind == QuestionKind::Drag) << n;
        EXPECT_EQ(isImageMarker(q.CurrentQuestinData, n), kind == QuestionKind::Image) << n;
        // The space after the number matters: without it the explanation of question 10 would pass
        // for that of question 1.
        EXPECT_TRUE(q.CurrentExplanation.starts_with("The explanation of question " +
                                                     std::to_string(n) + " "))
            << n;
    }
}

INSTANTIATE_TEST_SUITE_P(LineEnds, GeneratedBankTest, ::testing::Values(0, 1, 3));

}  // namespace
}  // namespace exam
