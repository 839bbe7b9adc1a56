/*
 * Pins how a text is cut into pieces around image markers and how an image name is read from such
 * a piece. Questions and explanations have separate functions, because a marker in an explanation
 * is one character longer. A marker is recognised by its start, "{Q" and the number, and then
 * taken by length, without looking for the closing brace. The parameterised cases run the same
 * text through both forms to show where they part.
 */
#include "bank/PieceList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace exam {
namespace {

using ::testing::ElementsAre;
using Pieces = std::vector<std::string>;

// Drops the returned flag, which says whether a marker was found; tests that need it call the
// function directly.
Pieces questionPieces(std::string_view text, std::int32_t n) {
    Pieces pieces;
    checkImageExist(text, n, pieces);
    return pieces;
}

Pieces explanationPieces(std::string_view text, std::int32_t n) {
    Pieces pieces;
    checkAnswerImageExist(text, n, pieces);
    return pieces;
}

TEST(PieceListTest, WorkedExampleOfQuestionSeven) {
    const std::string question =
        "Q3. Two primary colours are mixed in equal parts.\n"
        "Which colour results from mixing blue and yellow paint?\n{Q7-1}\n";
    Pieces pieces;
    EXPECT_TRUE(checkImageExist(question, 7, pieces));
    EXPECT_THAT(pieces, ElementsAre("Q3. Two primary colours are mixed in equal parts.\n"
                                    "Which colour results from mixing blue and yellow paint?\n",
                                    "{Q7-1}"));
    // The page shows this as Q3, yet the marker and the name use bank number 7.
    EXPECT_EQ(questionImageName(pieces[1], 7), "Q7-1");

    const std::string explanation =
        "Blue and yellow pigments leave only the green part of the light.\n{Q7-e1}";
    pieces = explanationPieces(explanation, 7);
    EXPECT_THAT(pieces, ElementsAre("Blue and yellow pigments leave only the green part of the "
                                    "light.\n",
                                    "{Q7-e1}"));
    EXPECT_EQ(explanationImageName(pieces[1], 7), "Q7-e1");
}

TEST(PieceListTest, MarkerInsideALineSplitsIt) {
    EXPECT_THAT(questionPieces("See {Q7-2} below", 7), ElementsAre("See ", "{Q7-2}", " below"));
}

TEST(PieceListTest, BlankStretchesGiveNoPiece) {
    // The bytes E3 80 80 are the ideographic space U+3000, which counts as blank like the tab and
    // the line ends.
    EXPECT_THAT(questionPieces("{Q7-1} \t\r\n\xE3\x80\x80{Q7-2}\n", 7),
                ElementsAre("{Q7-1}", "{Q7-2}"));
    EXPECT_TRUE(questionPieces("", 7).empty());
    EXPECT_TRUE(questionPieces(" \n\t", 7).empty());
    Pieces pieces;
    // Without a marker the result is false, but the text is still added as one piece with its
    // outer spaces.
    EXPECT_FALSE(checkImageExist(" plain text ", 7, pieces));
    EXPECT_THAT(pieces, ElementsAre(" plain text "));
}

TEST(PieceListTest, AppendsToWhatTheListHolds) {
    Pieces pieces{"before"};
    checkImageExist("x{Q7ab}", 7, pieces);
    EXPECT_THAT(pieces, ElementsAre("before", "x", "{Q7ab}"));
}

TEST(PieceListTest, OtherNumbersAreText) {
    // "{Q70}" also starts with "{Q7", so it is cut out as a marker of question 7. Six characters
    // are taken, which pulls in the space after the brace.
    EXPECT_THAT(questionPieces("{Q8-1} and {Q70} and {Q7-1}", 7),
                ElementsAre("{Q8-1} and ", "{Q70} ", "and ", "{Q7-1}"));
}

TEST(PieceListTest, QuestionFormMarkerInAnExplanationTakesTheNextCharacter) {
    // The explanation form takes seven characters, so the line end goes into the marker, and the
    // name, one character longer as well, keeps the brace.
    const Pieces pieces = explanationPieces("See:\n{Q7-1}\nMore text.", 7);
    EXPECT_THAT(pieces, ElementsAre("See:\n", "{Q7-1}\n", "More text."));
    EXPECT_EQ(explanationImageName(pieces[1], 7), "Q7-1}");
}

struct MarkerCase {
    std::int32_t n;
    std::string text;
    std::string questionMarker;
    std::string questionName;
    std::string explanationMarker;
    std::string explanationName;
};

class MarkerLengthTest : public ::testing::TestWithParam<MarkerCase> {};

// A question marker has five characters plus the digits of the number, an explanation marker six
// plus the digits. For 123 that is 8 and 9, so "{Q123-xy}" loses its brace in the question form
// and is whole in the other. The name skips the first character and takes up to three, or four,
// plus the digits.
TEST_P(MarkerLengthTest, LengthFollowsTheDigitsOfTheNumber) {
    const MarkerCase& c = GetParam();
    const Pieces question = questionPieces(c.text, c.n);
    // Must stop the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(question.empty());
    EXPECT_EQ(question.front(), c.questionMarker);
    EXPECT_EQ(questionImageName(question.front(), c.n), c.questionName);
    EXPECT_TRUE(isImageMarker(question.front(), c.n));

    const Pieces explanation = explanationPieces(c.text, c.n);
    ASSERT_FALSE(explanation.empty());
    EXPECT_EQ(explanation.front(), c.explanationMarker);
    EXPECT_EQ(explanationImageName(explanation.front(), c.n), c.explanationName);
}

// In the first case the explanation form swallows the opening brace of the marker that follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkerLengthTest,
    ::testing::Values(
        MarkerCase{7, "{Q7ab}{Q7abc}", "{Q7ab}", "Q7ab", "{Q7ab}{", "Q7ab}"},
        MarkerCase{42, "{Q42ab}cd", "{Q42ab}", "Q42ab", "{Q42ab}c", "Q42ab}"},
        MarkerCase{123, "{Q123-xy}!", "{Q123-xy", "Q123-x", "{Q123-xy}", "Q123-xy"},
        // Cut short by the end of the text: taken as far as it goes.
        MarkerCase{7, "{Q7-", "{Q7-", "Q7-", "{Q7-", "Q7-"},
        MarkerCase{7, "{Q7", "{Q7", "Q7", "{Q7", "Q7"},
        MarkerCase{123, "{Q123a", "{Q123a", "Q123a", "{Q123a", "Q123a"},
        // Characters, not bytes: two-byte and four-byte name characters stay whole.
        MarkerCase{7, "{Q7\xC3\xA9\xC3\xBC}x", "{Q7\xC3\xA9\xC3\xBC}", "Q7\xC3\xA9\xC3\xBC",
                   "{Q7\xC3\xA9\xC3\xBC}x", "Q7\xC3\xA9\xC3\xBC}"},
        MarkerCase{7, "{Q7\xF0\x9F\x98\x80", "{Q7\xF0\x9F\x98\x80", "Q7\xF0\x9F\x98\x80",
                   "{Q7\xF0\x9F\x98\x80", "Q7\xF0\x9F\x98\x80"},
        // Invalid bytes count one each; a sequence cut by the end stays as it is.
        MarkerCase{7, "{Q7\xFF\xFE}\x80z", "{Q7\xFF\xFE}", "Q7\xFF\xFE", "{Q7\xFF\xFE}\x80",
                   "Q7\xFF\xFE}"},
        MarkerCase{7, "{Q7a\xE2\x82", "{Q7a\xE2\x82", "Q7a\xE2", "{Q7a\xE2\x82", "Q7a\xE2\x82"},
        // Bank question 1's marker start is also the start of "{Q12...": a marker of 1.
        MarkerCase{1, "{Q12-1}", "{Q12-1", "Q12-", "{Q12-1}", "Q12-1"}));

TEST(PieceListTest, ImageNameOfShortEntries) {
    EXPECT_EQ(questionImageName("", 7), "");
    EXPECT_EQ(questionImageName("{", 7), "");
    // The first character is skipped whatever it is, and as a whole: both bytes of the two-byte
    // letter go.
    EXPECT_EQ(explanationImageName("\xC3\xA9Q7", 7), "Q7");
}

}  // namespace
}  // namespace exam
