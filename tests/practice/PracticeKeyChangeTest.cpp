#include <gtest/gtest.h>

#include <string>

#include "practice/PracticeScreen.h"

namespace testing_support {
namespace {

bool shown(Harness& h, const char* name) {
    return h.find(name) != nullptr;
}

bool rowMarked(Harness& h, std::size_t item) {
    const platform::Element* row = h.find("ReviewItem" + std::to_string(item));
    const platform::Element* mark = row ? row->findChild("KeyChanged") : nullptr;
    return mark != nullptr && mark->activeInHierarchy();
}

// Pages on bank questions 1, 2, 3 of the fixture (key B, BD, AB:C); page 2 was made when its
// answer was AC, and the user gave that answer.
TEST(PracticeKeyChange, APageWhoseAnswerChangedShowsANoticeAndItsReviewRowAMark) {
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
    EXPECT_EQ(h.text("KeyChangeNoticePanel"),
              "The answer to this question changed in this version of the exam");
    p.goTo(3);
    EXPECT_FALSE(shown(h, "KeyChangeNoticePanel"));

    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    EXPECT_FALSE(shown(h, "KeyChangeNoticePanel"));  // the page's notice, not the list's
    EXPECT_FALSE(rowMarked(h, 0));
    EXPECT_TRUE(rowMarked(h, 1));
    EXPECT_FALSE(rowMarked(h, 2));

    // Scoring keeps the answer the attempt was made with.
    ASSERT_TRUE(h.tap("EvaluateButton"));
    EXPECT_EQ(p.reviewText(1, 2), "Correct");
    EXPECT_EQ(p.saved("Exam-1").selectAnswers[1], "AC");
}

}  // namespace
}  // namespace testing_support
