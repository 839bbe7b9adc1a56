// File system faults met by the app itself: a save that fails while the user turns a page, and a
// delete that fails on the start screen. The earlier file stays as it was, the failure is
// logged, the app goes on, and the next try succeeds.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "practice/PracticeScreen.h"
#include "attempt/AttemptFile.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/LogCapture.h"
#include "support/Harness.h"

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

TEST(FailedDeleteOnTheStartScreen, KeepsTheFileAndItsEntryAndTheNextTryDeletes) {
    HarnessOptions options;
    options.contentDir = EXAM_CONTENT_DIR;
    Harness h(options);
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

    h.data().setFaultHook(nullptr);
    ASSERT_TRUE(h.tap("delete"));
    ASSERT_TRUE(h.tap("DeleteSavedFile"));
    h.frames(2);
    EXPECT_FALSE(fs::exists(h.dataDir() / "Practice-1"));
    EXPECT_EQ(h.find("Practice-1"), nullptr);
}

}  // namespace
}  // namespace testing_support
