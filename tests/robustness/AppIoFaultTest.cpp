// File system faults met by the app itself: a save that fails while the user turns a page, leaves,
// evaluates or quits, and a delete that fails on the start screen. The earlier file stays as it
// was, the failure is shown, the app goes on, and the next try succeeds.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "attempt/AttemptFile.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/LogCapture.h"
#include "practice/PracticeScreen.h"
#include "support/Harness.h"
#include "support/ScreenQueries.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;
using Step = platform::DataDirectory::Step;

// Fails every `failing` step from now on; other steps run.
void failEvery(platform::DataDirectory& data, Step failing) {
    data.setFaultHook([failing](Step step, std::string_view) { return step == failing ? EIO : 0; });
}

// A "Cannot ..." line that names `what` (the attempt, when given).
bool loggedFailure(const platform::LogCapture& log, std::string_view what = "") {
    for (const std::string& line : log.lines()) {
        if (line.starts_with("Cannot ") && line.find(what) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool leftTemporaryFiles(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (platform::DataDirectory::isTemporaryName(entry.path().filename().string())) {
            return true;
        }
    }
    return false;
}

class FailedSaveOnPageTurn : public ::testing::TestWithParam<Step> {};

TEST_P(FailedSaveOnPageTurn, KeepsTheEarlierFileAndTheNextTurnSavesTheAnswer) {
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    const std::string before = readFile(h.dataDir() / "Practice-1");

    ASSERT_TRUE(h.tap("Answer0"));
    failEvery(h.data(), GetParam());
    platform::LogCapture log;
    ASSERT_TRUE(h.tap("forward"));
    p.settle();
    EXPECT_EQ(p.shownPage(), 2);  // the page still turns
    EXPECT_EQ(readFile(h.dataDir() / "Practice-1"), before);
    EXPECT_FALSE(leftTemporaryFiles(h.dataDir()));
    EXPECT_TRUE(loggedFailure(log, "Practice-1"));

    h.data().setFaultHook(nullptr);
    ASSERT_TRUE(h.tap("Answer1"));
    ASSERT_TRUE(h.tap("forward"));
    p.settle();
    EXPECT_EQ(p.shownPage(), 3);
    const exam::ExamData saved = p.saved("Practice-1");
    EXPECT_EQ(saved.UserAnswers[0], "A");  // the answer of the failed save is not lost
    EXPECT_EQ(saved.UserAnswers[1], "B");
}

std::string stepName(const ::testing::TestParamInfo<Step>& info) {
    switch (info.param) {
        case Step::CreateTemp:
            return "CreateTemp";
        case Step::WriteTemp:
            return "WriteTemp";
        case Step::SyncTemp:
            return "SyncTemp";
        case Step::Rename:
            return "Rename";
        default:
            return "Step" + std::to_string(static_cast<int>(info.param));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWriteStep, FailedSaveOnPageTurn,
                         ::testing::Values(Step::CreateTemp, Step::WriteTemp, Step::SyncTemp,
                                           Step::Rename),
                         stepName);

// Leaving while the save fails keeps the user on the page with the reason, and a way on:
// try again (which leaves once it saves) or leave knowingly without the answers.
TEST(FailedSaveOnLeaving, KeepsTheUserOnThePageUntilASaveWorksOrTheyLeaveKnowingly) {
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "try again" : "leave without saving");
        PracticeScreen p;
        p.open("NewPractice");
        Harness& h = p.h();
        const std::string before = readFile(h.dataDir() / "Practice-1");
        ASSERT_TRUE(h.tap("Answer0"));
        failEvery(h.data(), Step::Rename);
        ASSERT_TRUE(h.tap("GoToStart"));
        h.frames(2);
        ASSERT_NE(h.find("SaveFailed"), nullptr) << "left with the answer unsaved";
        EXPECT_NE(h.find("Answer0"), nullptr);  // still on the page
        EXPECT_TRUE(h.text("SaveFailedText")
                        .value_or("")
                        .starts_with("Your latest answers could not be saved"))
            << h.text("SaveFailedText").value_or("");
        ASSERT_TRUE(h.tap("SaveRetry"));  // the disk still fails: the dialog stays
        h.frames(2);
        EXPECT_NE(h.find("SaveFailed"), nullptr);
        EXPECT_EQ(readFile(h.dataDir() / "Practice-1"), before);

        h.data().setFaultHook(nullptr);
        ASSERT_TRUE(h.tap(retry ? "SaveRetry" : "SaveLeave"));
        h.frames(3);
        EXPECT_EQ(h.find("Answer0"), nullptr) << "still on the practice screen";
        EXPECT_EQ(p.saved("Practice-1").UserAnswers[0], retry ? "A" : "");
    }
}

// An evaluation whose save fails says so above the result; the file is not taken as evaluated
// until a save works.
TEST(FailedSaveOfAnEvaluation, ShowsTheFailureAboveTheResultAndTryAgainKeepsIt) {
    PracticeScreen p;
    p.open("NewExam");
    Harness& h = p.h();
    ASSERT_TRUE(h.tap("examStart"));
    p.settle();
    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    failEvery(h.data(), Step::WriteTemp);
    ASSERT_TRUE(h.tap("EvaluateButton"));
    h.frames(2);
    ASSERT_NE(h.find("SaveFailed"), nullptr);
    EXPECT_TRUE(h.text("SaveFailedText").value_or("").starts_with("The result could not be saved"))
        << h.text("SaveFailedText").value_or("");
    EXPECT_FALSE(p.saved("Exam-1").IsEvaluated);
    // The dialog lies above the result: a tap at its centre reaches the dialog's buttons.
    ASSERT_TRUE(h.tap("SaveStay"));
    h.frames(1);
    EXPECT_EQ(h.find("SaveFailed"), nullptr);
    EXPECT_NE(h.find("SaveNotice"), nullptr);  // the strip stays until a save works

    h.data().setFaultHook(nullptr);
    ASSERT_TRUE(h.tap("closeResult"));
    ASSERT_TRUE(h.tap("GoToStart"));  // saves the evaluated attempt
    h.frames(3);
    EXPECT_TRUE(p.saved("Exam-1").IsEvaluated);
}

// A quit whose save fails is remembered, so that the app can say so and exit non-zero.
TEST(FailedSaveOnQuitting, IsReportedForTheExitStatus) {
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    ASSERT_TRUE(h.tap("Answer1"));
    failEvery(h.data(), Step::SyncTemp);
    h.runtime().requestQuit();
    ASSERT_TRUE(exam::GameControl::unsavedAtQuit().has_value());
    EXPECT_NE(exam::GameControl::unsavedAtQuit()->find("Practice-1"), std::string::npos);
}

TEST(FailedDeleteOnTheStartScreen, KeepsTheFileAndItsEntryAndTheNextTryDeletes) {
    Harness h(bundled());
    ASSERT_TRUE(h.opened()) << h.opened().message();
    exam::ExamData record;
    record.currentQuestion = 1;
    record.UserAnswers = {"A", ""};
    record.markQuestions = {false, true};
    record.selectQuestions = {1, 2};
    record.selectAnswers = {"A", "B"};
    ASSERT_TRUE(h.data().writeAtomic("Practice-1", exam::AttemptFile::encode(record)));
    ASSERT_TRUE(h.runtime().loadScreen("start").ok());
    h.frames(2);
    ASSERT_TRUE(h.tap("ShowPracticeUI"));
    ASSERT_NE(h.find("Practice-1"), nullptr);
    const std::string before = readFile(h.dataDir() / "Practice-1");

    failEvery(h.data(), Step::Remove);
    platform::LogCapture log;
    ASSERT_TRUE(h.tap("delete"));
    ASSERT_TRUE(h.tap("DeleteSavedFile"));
    h.frames(2);
    EXPECT_EQ(readFile(h.dataDir() / "Practice-1"), before);
    EXPECT_NE(h.find("Practice-1"), nullptr);
    EXPECT_TRUE(loggedFailure(log));
    EXPECT_EQ(h.find("Msg_DeleteConfirm"), nullptr);
    EXPECT_EQ(h.text("StartNoticeText"),
              "Not deleted: the device reported an input/output error. Practice-1 is kept.");

    h.data().setFaultHook(nullptr);
    ASSERT_TRUE(h.tap("delete"));
    ASSERT_TRUE(h.tap("DeleteSavedFile"));
    h.frames(2);
    EXPECT_FALSE(fs::exists(h.dataDir() / "Practice-1"));
    EXPECT_EQ(h.find("Practice-1"), nullptr);
}

// The start screen on the bundled content, as a user meets it.
class StartScreenFaults : public ::testing::Test {
protected:
    StartScreenFaults() : h_(std::make_unique<Harness>(bundled())) {}
    Harness& h() { return *h_; }

    std::unique_ptr<Harness> h_;
};

// A new attempt the full folder cannot take brings the user back with the reason.
TEST_F(StartScreenFaults, ANewAttemptThatCannotBeSavedSaysWhy) {
    for (const auto& [list, button, says] :
         {std::tuple{"ShowPracticeUI", "NewPractice",
                     "No new practice: no space left on the device."},
          std::tuple{"ShowExamUI", "NewExam", "No new exam: no space left on the device."}}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(h().runtime().loadScreen("start").ok());
        h().frames(2);
        ASSERT_TRUE(h().tap(list));
        h().data().setFaultHook(
            [](Step step, std::string_view) { return step == Step::CreateTemp ? ENOSPC : 0; });
        ASSERT_TRUE(h().tap(button));
        h().waitSeconds(3);
        h().data().setFaultHook(nullptr);
        EXPECT_NE(h().find(button), nullptr);  // back on the list the user came from
        EXPECT_EQ(h().text("StartNoticeText"), says);
        EXPECT_TRUE(h().data().list()->empty());
        ASSERT_TRUE(h().tap("StartNotice"));  // a tap dismisses it
        EXPECT_EQ(h().find("StartNotice"), nullptr);
    }
    // Moving on to another view dismisses it too.
    h().data().setFaultHook(
        [](Step step, std::string_view) { return step == Step::CreateTemp ? ENOSPC : 0; });
    ASSERT_TRUE(h().tap("NewExam"));
    h().waitSeconds(3);
    h().data().setFaultHook(nullptr);
    ASSERT_NE(h().find("StartNotice"), nullptr);
    ASSERT_TRUE(h().tap("ShowStartUI"));
    EXPECT_EQ(h().find("StartNotice"), nullptr);
}

// A theme whose choice cannot be kept still shows, and the panel says it lasts this run only.
TEST_F(StartScreenFaults, AThemeThatCannotBeKeptSaysSo) {
    ASSERT_TRUE(h().tap("OpenStartSettings"));
    failEvery(h().data(), Step::Rename);
    ASSERT_TRUE(h().tap("ThemeDark"));
    h().frames(1);
    EXPECT_EQ(h().text("ThemeMessage"),
              "Not kept for the next start: the device reported an input/output error");
    h().data().setFaultHook(nullptr);
    ASSERT_TRUE(h().tap("ThemeLight"));
    h().frames(1);
    EXPECT_EQ(h().find("ThemeMessage"), nullptr);
}

// A data folder taken away, or swapped for another, while the app runs is said to be so: an
// empty list would look like deleted attempts.
TEST_F(StartScreenFaults, AFolderGoneOrReplacedIsNotShownAsNoAttempts) {
    const fs::path dir = h().dataDir();
    for (const auto& [what, change, says] :
         {std::tuple{"gone", +[](const fs::path& d) { fs::remove_all(d); },
                     "the data folder is gone"},
          std::tuple{"replaced",
                     +[](const fs::path& d) {
                         fs::remove_all(d);
                         fs::create_directory(d);
                     },
                     "the data folder was replaced by another folder"}}) {
        SCOPED_TRACE(what);
        change(dir);
        ASSERT_TRUE(h().runtime().loadScreen("start").ok());
        h().frames(2);
        EXPECT_EQ(h().text("StartNoticeText"), "Your attempts cannot be listed: " +
                                                   std::string(says) + " (" + dir.string() + ").");
        ASSERT_TRUE(h().tap("ShowPracticeUI"));  // the folder's notice stays while it holds
        EXPECT_NE(h().find("StartNotice"), nullptr);
    }
}

}  // namespace
}  // namespace testing_support
