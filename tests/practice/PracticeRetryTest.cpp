#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice/PracticeScreen.h"
#include "practice/QuestionPage.h"
#include "support/ScreenQueries.h"

namespace testing_support {
namespace {

// An attempt of five pages on bank questions 9, 2, 7, 4, 1 (keys AB, BD, A, A, B).
exam::ExamData attempt(bool evaluated) {
    exam::ExamData data;
    data.currentQuestion = 1;
    data.selectQuestions = {9, 2, 7, 4, 1};
    // The lists run in parallel by page: the third page holds question 7, key A and no answer.
    data.selectAnswers = {"AB", "BD", "A", "A", "B"};
    data.UserAnswers = {"AB", "B", "", "A", "C"};  // right, wrong, unanswered, right, wrong
    data.markQuestions = {false, false, false, true, true};
    data.IsEvaluated = evaluated;
    data.leftTime = evaluated ? 0.0f : 30.0f;
    return data;
}

// Taps the control and waits until the practice screen has opened the new attempt.
void retryWith(PracticeScreen& p, const char* control) {
    // A failed ASSERT leaves this helper but not the test that called it, so the checks after the
    // call still run.
    ASSERT_TRUE(p.h().tap(control));
    EXPECT_TRUE(shown(p.h(), "RetryStatus"));
    // When the retry starts from an exam, a save name containing "Practice" tells that the new
    // attempt is open. The limit of 60 frames ends the wait if that never happens.
    for (int i = 0; i < 60 && p.settings().saveFileName.find("Practice") == std::string::npos;
         ++i) {
        p.h().frames(1);
    }
    p.settle();
}

TEST(PracticeRetry, EvaluatedExamRetriesItsWrongAndUnansweredPagesAsTheNextPractice) {
    PracticeScreen p;
    p.writeAttempt("Exam-3", attempt(true));
    p.writeAttempt("Practice-1", attempt(false));
    p.open("Exam-3");
    Harness& h = p.h();
    EXPECT_FALSE(shown(h, "RetryWrong"));  // only on the review list
    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    EXPECT_TRUE(shown(h, "RetryWrong"));
    EXPECT_TRUE(shown(h, "RetryMarked"));
    const auto practiceBefore = p.fileStamp("Practice-1");

    retryWith(p, "RetryWrong");
    EXPECT_EQ(p.settings().saveFileName, "Practice-2");
    EXPECT_EQ(p.fileStamp("Practice-1"), practiceBefore);
    const exam::ExamData retry = p.saved("Practice-2");
    EXPECT_EQ(retry.selectQuestions, (std::vector<std::int32_t>{2, 7, 1}));
    EXPECT_EQ(retry.selectAnswers, (std::vector<std::string>{"BD", "A", "B"}));
    EXPECT_EQ(retry.UserAnswers, (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(retry.IsEvaluated);
    EXPECT_EQ(retry.leftTime, 0.0f);
    EXPECT_EQ(p.game().attempt().QuestionsCount, 3);
    EXPECT_EQ(h.text("TitleText"), "Practice-2");
    EXPECT_EQ(h.text("QuestionCount"), "1/3");
    EXPECT_TRUE(shown(h, "AnswerButton"));  // a practice
    p.goTo(3);
    EXPECT_EQ(p.shownPage(), 3);
    EXPECT_EQ(p.game().page().CurrentAnswer, "B");  // page 3 shows bank question 1
}

// Any evaluated attempt, a practice or a retry of one too, drills its wrong pages again, and its
// marked pages, with the key of today's bank.
TEST(PracticeRetry, AnEvaluatedPracticeRetriesItsWrongAndMarkedPagesWithTodaysKey) {
    PracticeScreen p;
    exam::ExamData stale = attempt(true);
    stale.selectAnswers[3] = "C";  // made with an older key
    p.writeAttempt("Practice-4", stale);
    p.open("Practice-4");
    Harness& h = p.h();
    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    EXPECT_TRUE(shown(h, "RetryWrong"));
    EXPECT_TRUE(shown(h, "RetryMarked"));

    retryWith(p, "RetryMarked");
    EXPECT_EQ(p.settings().saveFileName, "Practice-5");
    const exam::ExamData retry = p.saved("Practice-5");
    EXPECT_EQ(retry.selectQuestions, (std::vector<std::int32_t>{4, 1}));
    EXPECT_EQ(retry.selectAnswers, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(h.text("QuestionCount"), "1/2");

    p.open("Practice-4");
    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    retryWith(p, "RetryWrong");
    EXPECT_EQ(p.settings().saveFileName, "Practice-6");
    // Page 4 was judged wrong by the key the attempt was evaluated with, and stays so.
    EXPECT_EQ(p.saved("Practice-6").selectQuestions, (std::vector<std::int32_t>{2, 7, 4, 1}));
}

TEST(PracticeRetry, NothingToRetryShowsNoControl) {
    struct Case {
        const char* name;
        bool evaluated;
        bool allRight;
        bool marked;
    };
    // A running attempt offers no retry: a running exam would open its marked pages as a
    // practice with their answers.
    const Case cases[] = {{"Exam-1", false, false, true},
                          {"Practice-1", false, false, true},
                          {"Exam-2", true, true, false}};
    for (const Case& c : cases) {
        PracticeScreen p;
        exam::ExamData data = attempt(c.evaluated);
        if (!c.marked) {
            data.markQuestions.assign(5, false);
        }
        if (c.allRight) {
            data.UserAnswers = data.selectAnswers;
        }
        p.writeAttempt(c.name, data);
        p.open(c.name);
        ASSERT_TRUE(p.h().tap("Review"));
        p.h().frames(1);
        EXPECT_FALSE(shown(p.h(), "RetryWrong")) << c.name;
        EXPECT_FALSE(shown(p.h(), "RetryMarked")) << c.name;
    }
}

}  // namespace
}  // namespace testing_support
