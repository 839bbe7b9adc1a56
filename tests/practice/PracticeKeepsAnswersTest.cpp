// Every answer the user gave stays in the attempt file: through time-up and the review list,
// when the app quits or goes to the background, and with option letters past "~".
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "platform/io/DataDirectory.h"
#include "platform/runtime/Runtime.h"
#include "practice/PracticeScreen.h"

namespace testing_support {
namespace {

using Kind = platform::InputEvent::Kind;

// The system's event for the app (quit, background, terminating), as the backend delivers it.
void appEvent(Harness& h, Kind kind) {
    platform::InputEvent event;
    event.kind = kind;
    h.backend().inject(event);
    h.frames(1);
}

// An exam of the fixture's bank questions `pages` with the answers given so far, resumed at
// page 1 with `leftTime` seconds to go.
void writeExam(PracticeScreen& p, const std::vector<std::int32_t>& pages,
               const std::vector<std::string>& answers, float leftTime) {
    const std::vector<std::string> key = p.h().configuration().values.QuestionAnswers;
    exam::ExamData exam;
    exam.UserAnswers = answers;
    exam.markQuestions.assign(pages.size(), false);
    exam.selectQuestions = pages;
    for (const std::int32_t q : pages) {
        exam.selectAnswers.push_back(key[static_cast<std::size_t>(q - 1)]);
    }
    exam.leftTime = leftTime;
    p.writeAttempt("Exam-1", exam);
}

// Bank questions 4, 1, 2, 8, 6 (keys A, B, BD, AC, E); pages 2 and 3 already answered right.
void writeFiveQuestionExam(PracticeScreen& p, float leftTime) {
    writeExam(p, {4, 1, 2, 8, 6}, {"", "B", "BD", "", ""}, leftTime);
}

TEST(PracticeKeepsAnswers, TimeUpKeepsTheAnswerOfThePageShown) {
    PracticeScreen p;
    writeFiveQuestionExam(p, 2.0f);
    p.open("Exam-1");
    Harness& h = p.h();
    ASSERT_TRUE(h.tap("Answer0"));
    h.waitSeconds(3);  // time-up, and its steps on every later frame
    ASSERT_NE(h.find("Msg_TimeUp"), nullptr);
    EXPECT_EQ(p.saved("Exam-1").UserAnswers, (std::vector<std::string>{"A", "B", "BD", "", ""}));
    EXPECT_EQ(p.reviewText(0, 1), "A");
    ASSERT_TRUE(h.tap("Evalute"));
    EXPECT_EQ(h.text("Score"), "60%");  // 3 of 5
}

TEST(PracticeKeepsAnswers, LeavingFromTheReviewListKeepsThePageBehindIt) {
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    ASSERT_TRUE(h.tap("Answer2"));
    ASSERT_TRUE(h.tap("forward"));
    p.settle();
    ASSERT_TRUE(h.tap("Answer1"));
    ASSERT_TRUE(h.tap("Answer3"));
    ASSERT_TRUE(h.tap("Review"));
    p.settle();
    ASSERT_TRUE(h.tap("GoToStart"));  // the top bar's back arrow, over the review list
    h.frames(2);
    EXPECT_EQ(h.runtime().screenName(), "start");
    const exam::ExamData saved = p.saved("Practice-1");
    EXPECT_EQ(saved.UserAnswers[0], "C");
    EXPECT_EQ(saved.UserAnswers[1], "BD");
}

TEST(PracticeKeepsAnswers, QuitAndTerminatingSaveTheShownPageAndItsNumber) {
    for (const Kind kind : {Kind::Quit, Kind::Terminating}) {
        SCOPED_TRACE(kind == Kind::Quit ? "quit" : "terminating");
        PracticeScreen p;
        p.open("NewPractice");
        Harness& h = p.h();
        ASSERT_TRUE(h.tap("forward"));  // page 1 only looked at: nothing saved
        p.settle();
        ASSERT_TRUE(h.tap("Answer1"));
        ASSERT_TRUE(h.tap("Answer3"));
        appEvent(h, kind);
        EXPECT_TRUE(h.runtime().quitRequested());
        EXPECT_EQ(h.runtime().screenName(), "practice");  // no start screen on the way out
        const exam::ExamData saved = p.saved("Practice-1");
        EXPECT_EQ(saved.currentQuestion, 2);
        EXPECT_EQ(saved.UserAnswers[1], "BD");
    }
}

TEST(PracticeKeepsAnswers, GoingToTheBackgroundSavesAnswerAndClock) {
    PracticeScreen p;
    writeFiveQuestionExam(p, 60.0f);
    p.open("Exam-1");
    Harness& h = p.h();
    ASSERT_TRUE(h.tap("Answer0"));
    h.waitSeconds(5);
    appEvent(h, Kind::Background);
    EXPECT_FALSE(h.runtime().quitRequested());
    exam::ExamData saved = p.saved("Exam-1");
    EXPECT_EQ(saved.UserAnswers[0], "A");
    EXPECT_NEAR(saved.leftTime, p.game().attempt().leftTime, 0.02f);
    EXPECT_LT(saved.leftTime, 55.0f);

    // Back in front the attempt goes on; the next trip to the background saves again.
    ASSERT_TRUE(h.tap("Answer1"));
    appEvent(h, Kind::Background);
    saved = p.saved("Exam-1");
    EXPECT_EQ(saved.UserAnswers[0], "B");
}

TEST(PracticeKeepsAnswers, ExamClockKeepsTimeOverMinutes) {
    PracticeScreen p;
    p.content().useGeneratedExam(40, 20, 12, 20);  // 14400 s
    p.open("NewExam");
    Harness& h = p.h();
    ASSERT_TRUE(h.tap("examStart"));
    const double started = h.runtime().time();  // the clock runs from the next frame
    h.waitSeconds(30);
    const double expected = 14400.0 - (h.runtime().time() - started);
    EXPECT_NEAR(p.game().attempt().leftTime, expected, 0.002);
    ASSERT_TRUE(h.tap("GoToStart"));
    h.frames(2);
    EXPECT_NEAR(p.saved("Exam-1").leftTime, expected, 0.02);
}

TEST(PracticeKeepsAnswers, FailedSaveShowsANoticeUntilASaveSucceeds) {
    struct Case {
        int error;
        const char* notice;
    };
    const Case cases[] = {{ENOSPC, "Not saved: no space left on the device"},
                          {EROFS, "Not saved: the data folder is read-only"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        PracticeScreen p;
        p.open("NewPractice");
        Harness& h = p.h();
        EXPECT_EQ(h.find("SaveNotice"), nullptr);
        const int error = c.error;
        h.data().setFaultHook([error](platform::DataDirectory::Step step, std::string_view) {
            return step == platform::DataDirectory::Step::WriteTemp ? error : 0;
        });
        ASSERT_TRUE(h.tap("Answer0"));
        ASSERT_TRUE(h.tap("forward"));
        p.settle();
        EXPECT_EQ(h.text("SaveNotice"), c.notice);
        ASSERT_TRUE(h.tap("forward"));  // nothing to save: the notice stays
        p.settle();
        EXPECT_EQ(h.text("SaveNotice"), c.notice);

        h.data().setFaultHook(nullptr);
        ASSERT_TRUE(h.tap("back"));  // page 3 untouched, page 2 not either: still no save
        p.settle();
        ASSERT_TRUE(h.tap("Answer1"));
        ASSERT_TRUE(h.tap("forward"));
        p.settle();
        EXPECT_EQ(h.find("SaveNotice"), nullptr);
        EXPECT_EQ(p.saved("Practice-1").UserAnswers[0], "A");
    }
}

// A leftover temporary file of an earlier process with the same id does not stop the new
// attempt, and another app's attempt made meanwhile under the chosen name stays as it is.
TEST(PracticeKeepsAnswers, NewAttemptStartsBesideLeftoversAndReplacesNothing) {
    PracticeScreen p;
    Harness& h = p.h();
    for (int i = 0; i < 50; ++i) {
        p.writeFile(".tmp-save-" + std::to_string(::getpid()) + "-" + std::to_string(i), "old");
    }
    h.data().setFaultHook([&p](platform::DataDirectory::Step step, std::string_view name) {
        if (step == platform::DataDirectory::Step::Rename && name == "Practice-1") {
            p.writeFile("Practice-1", "another app's attempt");
        }
        return 0;
    });
    p.open("NewPractice");
    EXPECT_EQ(h.runtime().screenName(), "practice");
    EXPECT_EQ(p.settings().saveFileName, "Practice-2");
    EXPECT_EQ(h.text("TitleText"), "Practice-2");
    EXPECT_EQ(readFile(h.dataDir() / "Practice-1"), "another app's attempt");
    EXPECT_EQ(p.saved("Practice-2").selectQuestions.size(), 9u);
}

// Options from the 66th on have letters beyond ASCII; they are stored as UTF-8, so the file
// still reads, and they are put back on the page when it is opened again.
TEST(PracticeKeepsAnswers, OptionLettersPastAsciiKeepTheFileReadable) {
    PracticeScreen p;
    std::string bank = "Question No : 1\nPick the first and the 66th.\n";
    for (int i = 0; i < 70; ++i) {
        bank += (i == 0 ? "A. option " : "option ") + std::to_string(i) + "\n";
    }
    bank +=
        "Answer : A,B\nNo explanation.\nQuestion No : 2\nOne more.\nA. Yes\nB. No\n"
        "Answer : A\nNone.\nQuestion No : End\n";
    const auto root = p.content().path();
    std::ofstream(root / "text/Wide.txt") << bank;
    std::ofstream(root / "exam.json")
        << R"({"ExamName": "Wide", "TotalQuestionsPro": 2, "ExamQuestions": 2, "ExamTime": 60,
              "TotalScores": 2, "PassScores": 1, "QuestionAnswers": ["AB", "A"]})";
    exam::ExamData practice;
    practice.UserAnswers = {"\xC2\x82", ""};  // U+0082: option 65
    practice.markQuestions = {false, false};
    practice.selectQuestions = {1, 2};
    practice.selectAnswers = {"AB", "A"};
    p.writeAttempt("Practice-1", practice);

    p.open("Practice-1");
    Harness& h = p.h();
    EXPECT_EQ(h.isOn("Answer65"), true);
    EXPECT_EQ(h.isOn("Answer2"), false);
    ASSERT_TRUE(h.tap("Answer0"));
    ASSERT_TRUE(h.tap("forward"));
    p.settle();
    EXPECT_EQ(p.saved("Practice-1").UserAnswers[0], "A\xC2\x82");
    EXPECT_EQ(p.reviewText(0, 1), "A\xC2\x82");
}

}  // namespace
}  // namespace testing_support
