/*
 * Drives exam attempts on the practice screen and checks the countdown, the time-up steps, the
 * scoring against the pass mark and what a reopened attempt shows. Each test has its own
 * PracticeScreen, opens an attempt by name, taps elements through the Harness and moves time on by
 * frames or seconds. Results are read from the texts on screen, the live attempt and the saved
 * file, where "NewExam" ends up as "Exam-1". A new exam counts down only once examStart is tapped.
 * Tests that reopen an attempt first leave with GoToStart and run two frames, so the start screen
 * is reached before the next open.
 */
#include <gtest/gtest.h>

#include "platform/io/LogCapture.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "practice/PracticeScreen.h"
#include "support/ScreenQueries.h"

namespace testing_support {
namespace {

TEST(PracticeExam, NewExamWaitsBehindTheStartMessageWithTheClockStopped) {
    PracticeScreen p;
    p.open("NewExam");
    Harness& h = p.h();
    EXPECT_TRUE(shown(h, "Msg_ExamStart"));
    EXPECT_TRUE(shown(h, "Timer"));
    EXPECT_FALSE(shown(h, "AnswerButton"));
    EXPECT_EQ(h.text("Timer"), "0:01:00");
    EXPECT_EQ(h.text("Length"), "1 mins");
    EXPECT_EQ(h.text("Questions"), "5");
    // Two seconds would show on a running clock as 0:00:58 or less, so an unchanged label and
    // leftTime prove it is stopped.
    h.waitSeconds(2);
    EXPECT_EQ(h.text("Timer"), "0:01:00");
    EXPECT_FLOAT_EQ(p.game().attempt().leftTime, 60.0f);
    EXPECT_EQ(p.game().attempt().QuestionsCount, 5);

    EXPECT_TRUE(h.tap("examStart"));
    EXPECT_FALSE(shown(h, "Msg_ExamStart"));
    // The half second keeps the check clear of a whole-second edge: about 58.5 s remain, and the
    // label drops the fraction to show 58.
    h.waitSeconds(1.5);
    EXPECT_EQ(h.text("Timer"), "0:00:58");
}

// A practice whose name holds both words (a restore takes "Exam-Practice-1") runs as the practice
// its list shows: no exam clock, no time-up over its pages, no save every frame.
TEST(PracticeExam, APracticeNamedWithBothWordsRunsNoExamClock) {
    PracticeScreen p;
    exam::ExamData data = p.newPracticeLeftUnsaved();
    p.writeAttempt("Exam-Practice-1", data);
    // Capturing starts before the open, so saves made while opening count too. The limit of 3
    // leaves room for those, while a save on every frame of the second waited would go far past
    // it.
    platform::LogCapture log;
    p.open("Exam-Practice-1");
    Harness& h = p.h();
    h.waitSeconds(1);
    EXPECT_FALSE(shown(h, "Msg_TimeUp"));
    EXPECT_FALSE(shown(h, "Timer"));
    EXPECT_TRUE(shown(h, "AnswerButton"));
    EXPECT_LT(log.count("Start Save User Answer"), 3u);
    ASSERT_TRUE(h.tap("GoToStart"));
    h.frames(2);
    EXPECT_TRUE(p.settings().isFromPractice);
}

// The mode is the attempt's from its opening on: a start name written meanwhile (as a launcher
// or a retry writes the next attempt's) neither stops the exam clock nor changes the list the
// attempt goes back to.
TEST(PracticeExam, AnOpenExamKeepsItsModeWhenTheStartNameChanges) {
    PracticeScreen p;
    p.open("NewExam");
    Harness& h = p.h();
    EXPECT_TRUE(h.tap("examStart"));
    // Written after the exam is open and running: from here on a mode read from the start name
    // would turn it into a practice.
    p.settings().startFileName = "Practice-9";
    h.waitSeconds(1.5);
    EXPECT_EQ(h.text("Timer"), "0:00:58");
    EXPECT_TRUE(p.game().examRunning());
    ASSERT_TRUE(h.tap("GoToStart"));
    h.frames(2);
    EXPECT_TRUE(p.settings().isFromExam);
    EXPECT_FALSE(p.settings().isFromPractice);
}

TEST(PracticeExam, ClockStartsOnTheFrameAfterTheStartButton) {
    PracticeScreen p;
    p.open("NewExam");
    EXPECT_TRUE(p.h().tap("examStart"));
    EXPECT_FLOAT_EQ(p.game().attempt().leftTime, 60.0f);
    p.h().frames(1);
    // Exactly one frame's time is gone, so neither the tap nor the wait behind the message is
    // charged to the user.
    EXPECT_FLOAT_EQ(p.game().attempt().leftTime, 60.0f - p.h().runtime().deltaTime());
}

TEST(PracticeExam, LastHundredthRunsOutInOneFrameAndIsSetToZeroOnTheNext) {
    PracticeScreen p;
    p.open("NewExam");
    Harness& h = p.h();
    EXPECT_TRUE(h.tap("examStart"));
    // Less than one frame lasts, so a single frame takes the clock below zero.
    p.game().attempt().leftTime = 0.01f;
    h.frames(1);
    EXPECT_TRUE(shown(h, "Msg_TimeUp"));
    EXPECT_LT(p.game().attempt().leftTime, 0.0f);
    // Time-up saves in the same frame, before the clock is set to zero, so the file briefly holds
    // the negative value as well.
    EXPECT_LT(p.saved("Exam-1").leftTime, 0.0f);
    h.frames(1);
    EXPECT_EQ(p.game().attempt().leftTime, 0.0f);
    EXPECT_EQ(p.saved("Exam-1").leftTime, 0.0f);
}

TEST(PracticeExam, ResumedExamRunsAtOnceFromItsSavedTime) {
    PracticeScreen p;
    p.open("NewExam");
    EXPECT_TRUE(p.h().tap("examStart"));
    p.h().waitSeconds(10);
    EXPECT_TRUE(p.h().tap("GoToStart"));
    p.h().frames(2);
    const float left = p.saved("Exam-1").leftTime;
    // 60 s less the 10 waited; the tolerance covers the frames spent on tapping and leaving.
    EXPECT_NEAR(left, 50.0f, 0.5f);

    p.open("Exam-1");
    EXPECT_FALSE(shown(p.h(), "Msg_ExamStart"));
    // With no start message to hold the clock, the frames run by the open already cost time, hence
    // strictly less than the saved value.
    EXPECT_LT(p.game().attempt().leftTime, left);
}

TEST(PracticeExam, TimeUpOpensTheReviewListEveryFrameUntilEvaluated) {
    PracticeScreen p;
    p.open("NewExam");
    Harness& h = p.h();
    EXPECT_TRUE(h.tap("examStart"));
    h.waitSeconds(61);
    EXPECT_TRUE(shown(h, "Msg_TimeUp"));
    EXPECT_FALSE(shown(h, "canvasQuestion"));
    EXPECT_TRUE(shown(h, "EvaluateButton"));
    EXPECT_EQ(h.text("Timer"), "");
    EXPECT_FLOAT_EQ(p.game().attempt().leftTime, 0.0f);

    // Going back to the questions lasts one frame: the time-up steps open the list again.
    p.game().backFromReview();
    EXPECT_TRUE(shown(h, "canvasQuestion"));
    // Created only now, so that the saves of the time-up frames before it are not counted: three
    // frames must give exactly three.
    platform::LogCapture log;
    h.frames(3);
    EXPECT_FALSE(shown(h, "canvasQuestion"));
    EXPECT_EQ(log.count("Start Save User Answer"), 3u);  // the attempt file is written each frame

    // Leaving and coming back finds the time still up.
    EXPECT_TRUE(h.tap("TimeUpGoToStart"));
    h.frames(2);
    EXPECT_TRUE(p.settings().isFromExam);
    p.open("Exam-1");
    EXPECT_TRUE(shown(h, "Msg_TimeUp"));
    EXPECT_FALSE(shown(h, "canvasQuestion"));

    EXPECT_TRUE(h.tap("Evalute"));
    EXPECT_TRUE(p.game().attempt().IsEvaluated);
    EXPECT_TRUE(shown(h, "Msg_TestResult"));
    EXPECT_TRUE(h.tap("closeResult"));
    // Drops the saves logged up to the evaluation; the zero below then speaks for the three frames
    // after it alone.
    log.clear();
    h.frames(3);
    EXPECT_FALSE(shown(h, "Msg_TimeUp"));
    EXPECT_EQ(log.count("Start Save User Answer"), 0u);
    EXPECT_TRUE(p.saved("Exam-1").IsEvaluated);
    EXPECT_EQ(h.text("Timer"), "");
}

TEST(PracticeExam, NoAnswersScoreZeroAndEveryPageShowsItsAnswerInTheWrongColour) {
    PracticeScreen p;
    p.open("NewExam");
    Harness& h = p.h();
    EXPECT_TRUE(h.tap("examStart"));
    EXPECT_TRUE(h.tap("Review"));
    EXPECT_TRUE(h.tap("EvaluateButton"));
    EXPECT_EQ(h.text("Score"), "0%");
    EXPECT_EQ(h.text("ExamResult"), "Fail");
    const platform::Color wrong{0.97f, 0.38f, 0.32f, 1.0f};
    EXPECT_EQ(h.drawn(h.find("ExamResult")->get<platform::Label>()->color()), wrong);
    for (std::size_t i = 0; i < 5; ++i) {
        const platform::Element* item = h.find("ReviewItem" + std::to_string(i));
        ASSERT_NE(item, nullptr);
        const auto* result = item->findChild("Result")->get<platform::Label>();
        // A page not answered rightly shows its key in the result column, where a right one shows
        // "Correct".
        EXPECT_EQ(result->text(), p.game().attempt().selectAnswers[i]) << i;
        EXPECT_EQ(h.drawn(result->color()), wrong) << i;
    }
}

// 175 pages with the pass mark 106 of 175 (60.5714...%), as the full exam has.
class FullExam : public ::testing::Test {
protected:
    void SetUp() override {
        p.content().useGeneratedExam(200, 175, 106, 175);
        p.open("NewExam");
        // A fatal failure here keeps the test body from running, which matters because
        // answerRightly writes by index without checking the size.
        ASSERT_EQ(p.game().attempt().QuestionsCount, 175);
        EXPECT_TRUE(p.h().tap("examStart"));
    }
    // Answers pages 2 .. correct + 1 rightly; the page shown (page 1) stays unanswered, since
    // opening the review list captures it.
    void answerRightly(int correct) {
        // Writes into the live attempt directly, without visiting the pages. Index i is page i +
        // 1, so 107 fills indices 1 to 107, pages 2 to 108; with 175 pages, correct may be at most
        // 174.
        exam::GameControl& game = p.game();
        for (int i = 1; i <= correct; ++i) {
            game.attempt().UserAnswers[static_cast<std::size_t>(i)] =
                game.attempt().selectAnswers[static_cast<std::size_t>(i)];
        }
    }
    PracticeScreen p;
};

TEST_F(FullExam, EvaluationScoresAgainstThePassMark) {
    struct Case {
        int correct;
        const char* score;
        const char* result;
    };
    // Reaching the mark is not enough: 106 of 175 equals it and fails, 107 of 175 (61.142...%) is
    // the first to pass.
    const Case cases[] = {{106, "60.57%", "Fail"}, {107, "61.14%", "Pass"}, {0, "0%", "Fail"}};
    for (const Case& c : cases) {
        exam::GameControl& game = p.game();
        // The cases share one attempt; without clearing, the 107 answers of the second case would
        // still count in the third, which expects 0%.
        std::fill(game.attempt().UserAnswers.begin(), game.attempt().UserAnswers.end(),
                  std::string());
        answerRightly(c.correct);
        // Called directly instead of through the review list, so the cases can be scored one after
        // another on the same open exam.
        game.CountResult();
        EXPECT_EQ(game.Score->text(), c.score) << c.correct;
        EXPECT_EQ(game.ScoreMsg->text(), c.score) << c.correct;
        EXPECT_EQ(game.PassingScore->text(), "60.57%");
        EXPECT_EQ(game.ExamResult->text(), c.result) << c.correct;
        EXPECT_EQ(game.ExamResultMsg->text(), c.result) << c.correct;
    }
}

TEST_F(FullExam, EvaluatedAttemptReopensWithTheSameResultAndFrozenAnswers) {
    Harness& h = p.h();
    answerRightly(107);
    EXPECT_TRUE(h.tap("Review"));
    // 175 pages less the 107 answered; page 1 is among the 68.
    EXPECT_EQ(h.text("unAnsweredCountText"), "68");
    EXPECT_TRUE(h.tap("EvaluateButton"));
    EXPECT_EQ(h.text("ExamResult"), "Pass");
    EXPECT_EQ(p.reviewText(1, 2), "Correct");
    EXPECT_EQ(p.reviewText(0, 2), p.game().attempt().selectAnswers[0]);
    const platform::Color pass = h.drawn(h.find("ExamResult")->get<platform::Label>()->color());
    EXPECT_EQ(pass, (platform::Color{0.41f, 0.6f, 0.12f, 1.0f}));
    EXPECT_TRUE(h.tap("closeResult"));
    EXPECT_TRUE(h.tap("GoToStart"));
    h.frames(2);
    // Taken after leaving, as the baseline that the file must still match once the reopened
    // attempt has been paged through.
    const exam::ExamData before = p.saved("Exam-1");
    EXPECT_TRUE(before.IsEvaluated);

    p.open("Exam-1");
    EXPECT_EQ(p.game().ScoreMsg->text(), "61.14%");
    EXPECT_EQ(p.game().ExamResultMsg->text(), "Pass");
    EXPECT_EQ(p.reviewText(1, 2), "Correct");
    EXPECT_EQ(h.text("Timer"), "");
    EXPECT_NE(h.find("AnswerText"), nullptr);  // the answer is revealed on every page
    EXPECT_EQ(h.text("AnswerButton"), std::nullopt);
    EXPECT_TRUE(h.tap("forward"));
    p.settle();
    EXPECT_NE(h.find("AnswerText"), nullptr);  // and again on the next page
    EXPECT_TRUE(h.tap("back"));
    p.settle();

    // Answers are frozen: a changed option is not stored when the page is left.
    if (h.find("Answer0") != nullptr) {
        // Tapped only if page 1's question has such an option; otherwise the steps below still
        // check that leaving the page stores nothing.
        EXPECT_TRUE(h.tap("Answer0"));
    }
    EXPECT_TRUE(h.tap("forward"));
    p.settle();
    EXPECT_EQ(p.saved("Exam-1").UserAnswers, before.UserAnswers);
    // The screen has moved on to page 2, yet the file keeps its old page number: paging through an
    // evaluated attempt does not save it.
    EXPECT_EQ(p.saved("Exam-1").currentQuestion, before.currentQuestion);
}

TEST_F(FullExam, ReviewItemsOpenTheirPages) {
    Harness& h = p.h();
    EXPECT_TRUE(h.tap("Review"));
    p.settle();
    // Items count from 0 and pages from 1, so ReviewItem0 opens page 1 and ReviewItem174 below
    // opens page 175, the two ends of the list.
    EXPECT_TRUE(h.tap("ReviewItem0"));
    p.settle();
    EXPECT_TRUE(shown(h, "canvasQuestion"));
    EXPECT_EQ(p.shownPage(), 1);

    p.goTo(175);
    EXPECT_TRUE(h.tap("Review"));
    p.settle();
    EXPECT_TRUE(h.tap("ReviewItem174"));
    p.settle();
    EXPECT_EQ(p.shownPage(), 175);
    EXPECT_EQ(p.game().attempt().currentQuestion, 175);
}

}  // namespace
}  // namespace testing_support
