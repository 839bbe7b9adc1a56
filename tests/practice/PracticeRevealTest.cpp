/*
 * Drives the answer reveal of a practice page through taps and drags on a new practice. One tap of
 * the answer button shows the result mark, the answer label, the explanation pieces and the
 * highlighted key options. A second tap or a page turn takes them away. The tests find these
 * elements by tag and settle after each tap, since the reveal runs in deferred steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/io/LogCapture.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "practice/AnswerReveal.h"
#include "practice/PracticeScreen.h"

namespace testing_support {
namespace {

constexpr platform::Color kHighlight{0.0f, 0.48f, 1.0f, 1.0f};
constexpr platform::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Options count from 0, so key letter B is option 1 and D is option 3. The option must be on the
// current page, since the result of find is used unchecked.
platform::Color optionColour(Harness& h, int option) {
    return h.drawn(
        h.find("Answer" + std::to_string(option))->getInChildren<platform::Label>()->color());
}

std::size_t tagged(Harness& h, const char* tag) {
    std::vector<platform::Element*> found;
    h.runtime().scene().findAllActiveWithTag(tag, found);
    return found.size();
}

// Gives the texts in the order the scene search finds them. Each element tagged "answer" must
// carry a Label.
std::vector<std::string> revealTexts(Harness& h) {
    std::vector<platform::Element*> found;
    h.runtime().scene().findAllActiveWithTag("answer", found);
    std::vector<std::string> texts;
    for (const platform::Element* e : found) {
        texts.push_back(e->get<platform::Label>()->text());
    }
    return texts;
}

TEST(PracticeReveal, ShowsResultAnswerAndExplanationAndHidesThemAgain) {
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    p.goTo(2);
    EXPECT_TRUE(h.tap("Answer1"));
    EXPECT_TRUE(h.tap("Answer3"));
    // Taken after both choices, so that the comparison further down covers the reveal alone.
    const std::string stamp = p.fileStamp("Practice-1");

    EXPECT_TRUE(h.tap("AnswerButton"));
    p.settle();
    EXPECT_EQ(h.text("AnswerButton"), "Hide Answer");
    EXPECT_NE(h.find("CorrectMark"), nullptr);
    EXPECT_EQ(h.find("WrongMark"), nullptr);
    // The explanation is cut at its image marker: the text before it and the text after it become
    // separate labels, with AnswerImage as an element of its own.
    EXPECT_EQ(revealTexts(h), (std::vector<std::string>{"Answer :BD", "Two and four divide by two.",
                                                        "The odd numbers leave a remainder."}));
    const platform::Element* image = h.find("AnswerImage");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->get<platform::Image>()->resourceName(), "Q2-e1");
    EXPECT_EQ(image->size().x, 520.0f);
    EXPECT_EQ(image->size().y, 1300.0f);
    // The key BD highlights options 1 and 3, while option 0 keeps its plain colour.
    EXPECT_EQ(optionColour(h, 1), kHighlight);
    EXPECT_EQ(optionColour(h, 3), kHighlight);
    EXPECT_EQ(optionColour(h, 0), kBlack);
    EXPECT_EQ(p.fileStamp("Practice-1"), stamp);  // revealing stores nothing

    EXPECT_TRUE(h.tap("AnswerButton"));
    p.settle();
    EXPECT_EQ(h.text("AnswerButton"), "Show Answer");
    // The counts are unsigned, so a sum of 0 means that each of the three is 0.
    EXPECT_EQ(tagged(h, "answer") + tagged(h, "answerResult") + tagged(h, "AnswerImage"), 0u);
    EXPECT_EQ(optionColour(h, 1), kBlack);
    EXPECT_EQ(optionColour(h, 3), kBlack);
}

TEST(PracticeReveal, NothingChosenShowsTheWrongMarkAndAPageTurnHidesTheReveal) {
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    // No option is tapped first, so an empty answer is what gets judged.
    EXPECT_TRUE(h.tap("AnswerButton"));
    p.settle();
    EXPECT_NE(h.find("WrongMark"), nullptr);
    EXPECT_EQ(tagged(h, "answerResult"), 1u);
    EXPECT_TRUE(h.tap("forward"));
    p.settle();
    EXPECT_EQ(h.text("AnswerButton"), "Show Answer");
    EXPECT_FALSE(p.game().reveal().isShowAnswer);
    EXPECT_EQ(tagged(h, "answer") + tagged(h, "answerResult"), 0u);
}

TEST(PracticeReveal, DragQuestionShowsTheAnswerLabelAloneAndJudgesTheFields) {
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    p.goTo(3);
    // The key is AB:C. Fields 0 and 1 form its first group, where BA counts as AB because order
    // within a group is free; field 2 must hold C.
    EXPECT_TRUE(h.drag("B", "Field (0)"));
    EXPECT_TRUE(h.drag("A", "Field (1)"));
    EXPECT_TRUE(h.drag("C", "Field (2)"));
    // Starts after the drags, so it holds only what the tap and the settling log.
    platform::LogCapture log;
    EXPECT_TRUE(h.tap("AnswerButton"));
    p.settle();
    EXPECT_NE(h.find("CorrectMark"), nullptr);
    const std::vector<std::string> texts = revealTexts(h);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Answer :");
    const std::vector<std::string> capture = {"Check Drag Answer", "Length:3", "CurrentAnswer:AB:C",
                                              "UserAnswerBAC", "User Answer Group 0:BA"};
    // Keeps only the expected lines, in logged order. Other log lines don't matter, but a missing,
    // repeated or swapped one fails the comparison.
    std::vector<std::string> seen;
    for (const std::string& line : log.lines()) {
        if (std::find(capture.begin(), capture.end(), line) != capture.end()) {
            seen.push_back(line);
        }
    }
    EXPECT_EQ(seen, capture);
}

TEST(PracticeReveal, ExplanationPiecesFollowTheAnswerLabel) {
    struct Case {
        int page;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {1, {"Answer :B", "The exhibit is blue."}},  // no image marker: one piece
        {7, {"Answer :A"}},                          // no explanation: no piece
    };
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    // Both cases share one screen. This works because a page turn hides the reveal, so the next
    // tap shows an answer again instead of hiding one.
    for (const Case& c : cases) {
        p.goTo(c.page);
        EXPECT_TRUE(h.tap("AnswerButton"));
        p.settle();
        EXPECT_EQ(revealTexts(h), c.texts) << c.page;
        EXPECT_EQ(tagged(h, "answerResult"), 1u) << c.page;
        EXPECT_EQ(tagged(h, "AnswerImage"), 0u) << c.page;
    }
}

TEST(PracticeReveal, KeyLetterWithoutAnOptionIsSkipped) {
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    p.goTo(6);
    EXPECT_TRUE(h.tap("AnswerButton"));
    p.settle();
    EXPECT_EQ(revealTexts(h).front(), "Answer :E");
    // The key letter E would be option 4, beyond the options 0 to 3 checked here, so nothing may
    // be highlighted.
    for (int option = 0; option < 4; ++option) {
        EXPECT_EQ(optionColour(h, option), kBlack) << option;
    }
    // Hiding has to cope with the letter that has no option as well, and still remove the answer
    // label.
    EXPECT_TRUE(h.tap("AnswerButton"));
    p.settle();
    EXPECT_EQ(tagged(h, "answer"), 0u);
}

}  // namespace
}  // namespace testing_support
