#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice/PracticeScreen.h"
#include "support/ScreenQueries.h"

namespace testing_support {
namespace {

bool rowMarked(Harness& h, std::size_t item) {
    const platform::Element* row = h.find("ReviewItem" + std::to_string(item));
    const platform::Element* mark = row ? row->findChild("KeyChanged") : nullptr;
    return mark != nullptr && mark->activeInHierarchy();
}

// Pages on bank questions 1, 2, 3 of the fixture (key B, BD, AB:C); page 2 was made when its
// answer was AC, and the user gave that answer. Still running, the attempt is judged by the key
// of this version: the user drilling the bank is not taught the withdrawn answer.
TEST(PracticeKeyChange, ARunningAttemptIsJudgedByTheCurrentKeyAndTheNoticeSaysWhatChanged) {
    PracticeScreen p;
    p.writeAttempt("Exam-1", exam::ExamData{1,
                                            {"", "AC", ""},
                                            {false, false, false},
                                            {1, 2, 3},
                                            {"B", "AC", "AB:C"},
                                            false,
                                            30.0f});
    p.open("Exam-1");
    Harness& h = p.h();
    EXPECT_FALSE(shown(h, "KeyChangeNoticePanel"));
    p.goTo(2);
    EXPECT_TRUE(shown(h, "KeyChangeNoticePanel"));
    EXPECT_EQ(h.text("KeyChangeNoticePanel"), "The answer changed in this version: was AC, now BD");
    p.goTo(3);
    EXPECT_FALSE(shown(h, "KeyChangeNoticePanel"));
    // Until it is evaluated, the file keeps the key the attempt was made with.
    EXPECT_EQ(p.saved("Exam-1").selectAnswers[1], "AC");

    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    EXPECT_FALSE(shown(h, "KeyChangeNoticePanel"));  // the page's notice, not the list's
    EXPECT_FALSE(rowMarked(h, 0));
    EXPECT_TRUE(rowMarked(h, 1));
    EXPECT_FALSE(rowMarked(h, 2));

    ASSERT_TRUE(h.tap("EvaluateButton"));
    EXPECT_EQ(p.reviewText(1, 2), "BD");  // wrong by the current key, which it shows
    // Evaluated, the file holds the key the result was judged by, for every reader of it.
    EXPECT_EQ(p.saved("Exam-1").selectAnswers, (std::vector<std::string>{"B", "BD", "AB:C"}));
    EXPECT_TRUE(p.saved("Exam-1").IsEvaluated);
}

// An evaluated attempt keeps the result it was given; the notice still says what changed.
TEST(PracticeKeyChange, AnEvaluatedAttemptKeepsItsResultUnderANewKey) {
    PracticeScreen p;
    p.writeAttempt(
        "Exam-1",
        exam::ExamData{
            2, {"B", "AC", ""}, {false, false, false}, {1, 2, 3}, {"B", "AC", "AB:C"}, true, 0.0f});
    p.open("Exam-1");
    Harness& h = p.h();
    EXPECT_EQ(h.text("KeyChangeNoticePanel"), "The answer changed in this version: was AC, now BD");
    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    EXPECT_EQ(p.reviewText(1, 2), "Correct");
    EXPECT_TRUE(rowMarked(h, 1));
    ASSERT_TRUE(h.tap("GoToStart"));
    h.frames(2);
    EXPECT_EQ(p.saved("Exam-1").selectAnswers[1], "AC");
}

}  // namespace
}  // namespace testing_support
