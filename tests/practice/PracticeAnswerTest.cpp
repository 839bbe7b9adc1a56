/*
 * Drives the practice screen by taps, drags and single finger frames, then compares what the page
 * shows with what the saved attempt holds. An answer is saved when its page is left, so the tests
 * move to another page before they read it back. Pages count from 1 and saved answers from 0: page
 * 3 is UserAnswers[2]. A drag answer is one string in which the character at each position belongs
 * to the field of that number.
 */
#include <gtest/gtest.h>

#include "platform/io/LogCapture.h"
#include "platform/runtime/Runtime.h"
#include "platform/script/Gestures.h"
#include "platform/ui/Image.h"
#include "practice/PracticeScreen.h"
#include "support/ScreenQueries.h"

namespace testing_support {
namespace {

// Null means either that no such element is found or that it is empty. It serves the pools as well
// as the fields, and the first child counts as the item.
const platform::Element* itemIn(Harness& h, const char* field) {
    const platform::Element* e = h.find(field);
    return e && e->childCount() > 0 ? e->child(0) : nullptr;
}

TEST(PracticeAnswers, DragAnswerIsSavedWithASpaceForEachEmptyField) {
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    p.goTo(3);
    EXPECT_TRUE(h.drag("B", "Field (0)"));
    EXPECT_TRUE(h.drag("A", "Field (2)"));
    EXPECT_TRUE(p.game().HasClickOption);
    EXPECT_FALSE(p.settings().isDragStart);
    EXPECT_TRUE(h.tap("forward"));
    p.settle();
    EXPECT_EQ(p.saved("Practice-1").UserAnswers[2], "B A");
    EXPECT_EQ(p.reviewText(2, 1), "B A");

    // Coming back puts the items where they were; the unlimited source still offers B.
    EXPECT_TRUE(h.tap("back"));
    p.settle();
    ASSERT_NE(itemIn(h, "Field (0)"), nullptr);
    EXPECT_EQ(itemIn(h, "Field (0)")->name(), "B");
    EXPECT_EQ(itemIn(h, "Field (1)"), nullptr);
    ASSERT_NE(itemIn(h, "Field (2)"), nullptr);
    EXPECT_EQ(itemIn(h, "Field (2)")->name(), "A");
    EXPECT_NE(itemIn(h, "PoolB"), nullptr);
    EXPECT_EQ(itemIn(h, "PoolA"), nullptr);
    // Putting back a saved answer does not count as a choice by the user, though the drags above
    // did set this flag.
    EXPECT_FALSE(p.game().HasClickOption);
}

platform::Color fillOf(Harness& h, const char* name) {
    return h.drawn(h.find(name)->get<platform::Image>()->color());
}

// The dragged item is drawn with its text over everything, the bars too, and lights the field
// it would land in; the drop then takes that field's hint away and shows the pool's item used.
TEST(PracticeAnswers, DraggedItemIsShownOverTheBarsAndLandsInTheFieldLitUnderIt) {
    using platform::Gestures;
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    p.goTo(3);
    // Colours and positions are read before the drag starts, as the baseline for the checks that
    // follow.
    const platform::Color unlit = fillOf(h, "Field (0)");
    const platform::Color freeItem = fillOf(h, "B");
    const platform::Vec2 bar = *h.centre("forward");
    const platform::Vec2 field = *h.centre("Field (0)");
    EXPECT_EQ(textShownAt(h, field), "Drop here");

    // The path ends over the forward button. With its last frame the item would be let go there,
    // instead of being carried on to the field.
    Gestures::Frames frames = Gestures::drag(*h.centre("B"), bar);
    frames.pop_back();  // the finger stays down
    h.play(frames);
    EXPECT_EQ(textShownAt(h, bar), "Banana");
    h.play({{Gestures::pointer(platform::PointerPhase::Move, field)}});
    EXPECT_EQ(textShownAt(h, field), "Banana");
    EXPECT_NE(fillOf(h, "Field (0)"), unlit);
    EXPECT_EQ(fillOf(h, "Field (1)"), unlit);
    h.play({{Gestures::pointer(platform::PointerPhase::Up, field)}});

    ASSERT_NE(itemIn(h, "Field (0)"), nullptr);
    EXPECT_EQ(itemIn(h, "Field (0)")->name(), "B");
    EXPECT_NE(textShownAt(h, field), "Drop here");
    EXPECT_EQ(textShownAt(h, *h.centre("Field (1)")), "Drop here");
    const platform::Element* original = itemIn(h, "PoolB");
    ASSERT_NE(original, nullptr);
    EXPECT_NE(h.drawn(original->get<platform::Image>()->color()), freeItem);
    EXPECT_TRUE(h.tap("forward"));
    p.settle();
    // One item and two empty fields: B followed by two spaces.
    EXPECT_EQ(p.saved("Practice-1").UserAnswers[2], "B  ");
}

// With no item in any field the answer is an empty string, not a space for each field, so the page
// does not pass for an answered one.
TEST(PracticeAnswers, DragPageLeftEmptyStaysUnanswered) {
    PracticeScreen p;
    p.open("NewPractice");
    p.goTo(3);
    EXPECT_TRUE(p.h().tap("last"));
    p.settle();
    EXPECT_EQ(p.saved("Practice-1").UserAnswers[2], "");
}

// currentQuestion 3 makes the attempt open on page 3. Its answer is read by position: X is
// reported at field 0 and left out, and C still lands in field 2.
TEST(PracticeAnswers, SavedDragAnswerNamingAnUnknownItemPlacesTheRest) {
    PracticeScreen p;
    exam::ExamData data = p.newPracticeLeftUnsaved();
    data.currentQuestion = 3;
    data.UserAnswers[2] = "XZC";
    p.writeAttempt("Practice-1", data);

    platform::LogCapture log;
    p.open("Practice-1");
    Harness& h = p.h();
    EXPECT_EQ(p.shownPage(), 3);
    EXPECT_TRUE(log.contains("User Answers:XZC"));
    EXPECT_TRUE(loggedStartingWith(log, "Saved drag answer not placed at field 0"));
    EXPECT_EQ(itemIn(h, "Field (0)"), nullptr);
    ASSERT_NE(itemIn(h, "Field (2)"), nullptr);
    EXPECT_EQ(itemIn(h, "Field (2)")->name(), "C");
    // Only looked at: the saved answer stays as it was.
    EXPECT_TRUE(h.tap("forward"));
    p.settle();
    EXPECT_EQ(p.saved("Practice-1").UserAnswers[2], "XZC");
}

// Without its layout the page has no fields to read an answer from. Leaving it must keep the saved
// AB and not replace it with an empty answer.
TEST(PracticeAnswers, MissingDragLayoutStillBuildsThePageAndKeepsTheSavedAnswer) {
    PracticeScreen p;
    exam::ExamData data = p.newPracticeLeftUnsaved();
    data.currentQuestion = 5;
    data.UserAnswers[4] = "AB";
    p.writeAttempt("Practice-1", data);

    platform::LogCapture log;
    p.open("Practice-1");
    EXPECT_EQ(p.h().text("QuestionNo"), "Q5.");
    EXPECT_TRUE(log.contains("IsDragQuestion:true"));
    EXPECT_TRUE(log.contains("Drag layout missing: Prefabs/Q5_DragQuestion"));
    EXPECT_EQ(p.h().find("DragQuestion"), nullptr);
    EXPECT_TRUE(p.h().tap("forward"));
    p.settle();
    EXPECT_EQ(p.shownPage(), 6);
    EXPECT_EQ(p.saved("Practice-1").UserAnswers[4], "AB");
}

TEST(PracticeAnswers, FieldNumbersWithAGapCountTheMissingFieldAsEmpty) {
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    p.goTo(9);
    EXPECT_TRUE(h.drag("A", "Field (0)"));
    platform::LogCapture log;
    EXPECT_TRUE(h.tap("first"));
    p.settle();
    EXPECT_TRUE(log.contains("Length:2"));
    EXPECT_TRUE(log.contains("Drag field missing, taken as empty: Field (1)"));
    // Two positions are saved: field 0 holds A, and the absent field 1 is written as a space, just
    // like an empty one.
    EXPECT_EQ(p.saved("Practice-1").UserAnswers[8], "A ");
}

TEST(PracticeAnswers, SaveWritesTheCaptureLinesInOrder) {
    PracticeScreen p;
    p.open("NewPractice");
    EXPECT_TRUE(p.h().tap("Answer1"));
    platform::LogCapture log;
    EXPECT_TRUE(p.h().tap("forward"));
    const std::vector<std::string> expected = {
        "Change Page",         "User Answer Before:", "Start Save User Answer",
        "Run checkUserAnswer", "Check User Answer",   "User Answer After:B"};
    std::vector<std::string> lines = log.lines();
    // Other log lines may come in between and are dropped here. One of the six that is missing,
    // repeated or out of order makes the comparison fail.
    std::vector<std::string> seen;
    for (const std::string& line : lines) {
        if (std::find(expected.begin(), expected.end(), line) != expected.end()) {
            seen.push_back(line);
        }
    }
    EXPECT_EQ(seen, expected);
}

TEST(PracticeAnswers, MarkIsShownInTheReviewListAndSavedWithTheNextSave) {
    PracticeScreen p;
    p.open("NewPractice");
    EXPECT_TRUE(p.h().tap("Mark"));
    EXPECT_TRUE(p.reviewMarked(0));
    // The tap changes the review list at once but not the saved attempt; opening the list brings
    // the save that stores the mark.
    EXPECT_FALSE(p.saved("Practice-1").markQuestions[0]);
    EXPECT_TRUE(p.h().tap("Review"));
    p.h().frames(1);
    EXPECT_TRUE(p.saved("Practice-1").markQuestions[0]);
    EXPECT_TRUE(p.h().tap("Mark") == false);  // the question page is hidden behind the list
}

}  // namespace
}  // namespace testing_support
