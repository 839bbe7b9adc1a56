// Every file system step of saving, opening, deleting and creating an attempt may fail, once or
// for good. Each test fails the N-th step, for N = 1, 2, ... until the operation runs without
// reaching N: the earlier files stay as they were, the failure is reported and logged, and with
// the faults gone the next operation succeeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "attempt/AttemptFile.h"
#include "attempt/AttemptState.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/LogCapture.h"
#include "support/TempDir.h"

using exam::AttemptState;
using exam::ExamData;
using platform::DataDirectory;
using Step = DataDirectory::Step;
using Bytes = std::vector<std::uint8_t>;

namespace {

enum class FaultMode { Once, FromThenOn };

// Fails the N-th step the hook sees (Once) or the N-th and every later one (FromThenOn), and
// records which steps ran and which failed.
class FaultPlan {
public:
    FaultPlan(int failAt, FaultMode mode) : failAt_(failAt), mode_(mode) {}

    void attach(DataDirectory& data) {
        data.setFaultHook([this](Step step, std::string_view) { return next(step); });
    }

    bool hit() const { return !failed_.empty(); }
    // The step ran and was not failed.
    bool passed(Step step) const { return std::count(passed_.begin(), passed_.end(), step) > 0; }
    // Every failed step was a file query, whose failure only costs the same-bytes shortcut.
    bool onlyQueriesFailed() const {
        return std::all_of(failed_.begin(), failed_.end(), [](Step s) { return s == Step::Stat; });
    }

private:
    int next(Step step) {
        ++seen_;
        bool fail = seen_ == failAt_ || (mode_ == FaultMode::FromThenOn && seen_ > failAt_);
        (fail ? failed_ : passed_).push_back(step);
        return fail ? (seen_ % 2 == 0 ? EIO : ENOSPC) : 0;
    }

    int failAt_;
    FaultMode mode_;
    int seen_ = 0;
    std::vector<Step> passed_;
    std::vector<Step> failed_;
};

constexpr int kMostSteps = 64;

// Runs `scenario` with the N-th step failing, for both modes and every N up to the first that
// the operation does not reach.
template <class Scenario>
void forEveryFault(Scenario scenario) {
    for (FaultMode mode : {FaultMode::Once, FaultMode::FromThenOn}) {
        for (int failAt = 1;; ++failAt) {
            ASSERT_LE(failAt, kMostSteps) << "the operation never ran without a fault";
            SCOPED_TRACE((mode == FaultMode::Once ? "step " : "every step from ") +
                         std::to_string(failAt) + " failing");
            FaultPlan plan(failAt, mode);
            scenario(plan);
            if (::testing::Test::HasFailure() || !plan.hit()) {
                break;
            }
        }
    }
}

// A failure is reported and logged; an operation that met no fault, or only faults it can do
// without, succeeds.
void expectReported(const FaultPlan& plan, const platform::Status& status,
                    const platform::LogCapture& log) {
    if (!plan.hit()) {
        EXPECT_TRUE(status.ok()) << status.message();
    }
    if (status.ok()) {
        EXPECT_TRUE(plan.onlyQueriesFailed());
    } else {
        EXPECT_TRUE(plan.hit()) << status.message();
        EXPECT_TRUE(log.contains(status.message())) << status.message();
    }
}

// A data folder with its own configuration and attempt.
struct Folder {
    Folder() : data(dir.path() / "data"), state(settings, data) {}

    platform::Status start(std::string_view name, AttemptState& attempt) {
        settings.startFileName = std::string(name);
        return attempt.Load(settings.startFileName);
    }
    platform::Status start(std::string_view name) { return start(name, state); }

    Bytes bytes(const std::string& name) const {
        auto read = data.read(name);
        EXPECT_TRUE(read.ok()) << name;
        return read.ok() ? *read : Bytes{};
    }
    ExamData record(const std::string& name) const {
        auto decoded = exam::AttemptFile::decode(bytes(name));
        EXPECT_TRUE(decoded.ok()) << name;
        return decoded.ok() ? *decoded : ExamData{};
    }
    // Every file in the folder, temporary ones included, with its bytes.
    std::map<std::string, std::string> files() const {
        std::map<std::string, std::string> all;
        for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
            all[entry.path().filename().string()] = testing_support::readFile(entry.path());
        }
        return all;
    }

    testing_support::TempDir dir;
    DataDirectory data;
    exam::SettingsValues settings;
    AttemptState state;
};

std::map<std::string, std::string> without(std::map<std::string, std::string> files,
                                           const std::string& name) {
    files.erase(name);
    return files;
}

// A new attempt as Load makes it: page 1, nothing answered or marked, not evaluated.
void expectFresh(const ExamData& record, const exam::SettingsValues& settings, bool practice) {
    std::size_t pages =
        static_cast<std::size_t>(practice ? settings.TotalQuestionsPro : settings.ExamQuestions);
    EXPECT_EQ(record.currentQuestion, 1);
    EXPECT_EQ(record.UserAnswers, std::vector<std::string>(pages));
    EXPECT_EQ(record.markQuestions, std::vector<bool>(pages, false));
    EXPECT_EQ(record.selectQuestions.size(), pages);
    EXPECT_EQ(record.selectAnswers.size(), pages);
    EXPECT_FALSE(record.IsEvaluated);
    EXPECT_EQ(record.leftTime, practice ? 0.0f : settings.ExamTime);
}

}  // namespace

TEST(IoFaults, FailedSaveOfAChangedAttemptKeepsTheEarlierFile) {
    forEveryFault([](FaultPlan& plan) {
        Folder folder;
        ASSERT_TRUE(folder.start(AttemptState::kNewPractice).ok());
        const Bytes before = folder.bytes("Practice-1");
        folder.state.UserAnswers[3] = "B";
        folder.state.markQuestions[5] = true;
        folder.state.currentQuestion = 9;
        const ExamData changed = folder.state.examData();

        platform::LogCapture log;
        plan.attach(folder.data);
        platform::Status saved = folder.state.Save("Practice-1");
        folder.data.setFaultHook(nullptr);

        expectReported(plan, saved, log);
        // Once the rename went through the new file is whole; only its flush is in doubt.
        if (saved.ok() || plan.passed(Step::Rename)) {
            EXPECT_EQ(folder.record("Practice-1"), changed);
        } else {
            EXPECT_EQ(folder.bytes("Practice-1"), before);
        }
        EXPECT_EQ(folder.files().size(), 1u);

        ASSERT_TRUE(folder.state.Save("Practice-1").ok());
        EXPECT_EQ(folder.record("Practice-1"), changed);
        folder.state.UserAnswers[4] = "C";
        ASSERT_TRUE(folder.state.Save("Practice-1").ok());
        EXPECT_EQ(folder.record("Practice-1"), folder.state.examData());
    });
}

TEST(IoFaults, FailedLoadOfASavedAttemptChangesNothing) {
    forEveryFault([](FaultPlan& plan) {
        Folder folder;
        ASSERT_TRUE(folder.start(AttemptState::kNewPractice).ok());
        folder.state.UserAnswers[0] = "A:B";
        folder.state.leftTime = 12.5f;
        ASSERT_TRUE(folder.state.Save("Practice-1").ok());
        const ExamData saved = folder.state.examData();
        const Bytes before = folder.bytes("Practice-1");

        // The app started again: a new folder object and attempt.
        DataDirectory reopened(folder.data.path());
        exam::SettingsValues settings;
        AttemptState reader(settings, reopened);
        platform::LogCapture log;
        plan.attach(reopened);
        platform::Status opened = reader.Load("Practice-1");
        reopened.setFaultHook(nullptr);

        expectReported(plan, opened, log);
        if (opened.ok()) {
            EXPECT_EQ(reader.examData(), saved);
            EXPECT_EQ(settings.saveFileName, "Practice-1");
        } else {
            EXPECT_EQ(reader.QuestionsCount, 0);
            EXPECT_TRUE(reader.selectQuestions.empty());
            EXPECT_EQ(settings.saveFileName, exam::SettingsValues{}.saveFileName);
        }
        EXPECT_EQ(folder.bytes("Practice-1"), before);

        ASSERT_TRUE(reader.Load("Practice-1").ok());
        EXPECT_EQ(reader.QuestionsCount, 767);
        reader.UserAnswers[1] = "D";
        ASSERT_TRUE(reader.Save(settings.saveFileName).ok());
        EXPECT_EQ(folder.record("Practice-1"), reader.examData());
    });
}

TEST(IoFaults, FailedDeleteKeepsTheAttemptWhole) {
    forEveryFault([](FaultPlan& plan) {
        Folder folder;
        ASSERT_TRUE(folder.start(AttemptState::kNewPractice).ok());
        ASSERT_TRUE(folder.start(AttemptState::kNewPractice).ok());
        const auto before = folder.files();

        platform::LogCapture log;
        plan.attach(folder.data);
        platform::Status removed = folder.data.remove("Practice-1");
        folder.data.setFaultHook(nullptr);

        expectReported(plan, removed, log);
        // The one failure after the file went is the folder's flush: the delete is said to be
        // not durable, and nothing else changed.
        const auto after = folder.files();
        const bool unflushed = !removed.ok() && after == without(before, "Practice-1") &&
                               removed.message().starts_with("Cannot flush");
        EXPECT_EQ(after, removed.ok() || unflushed ? without(before, "Practice-1") : before);

        if (!removed.ok() && !unflushed) {
            ASSERT_TRUE(folder.data.remove("Practice-1").ok());
        }
        EXPECT_EQ(*folder.data.list(), std::vector<std::string>{"Practice-2"});
        ASSERT_TRUE(folder.start(AttemptState::kNewPractice).ok());
        EXPECT_EQ(folder.settings.saveFileName, "Practice-3");
        expectFresh(folder.record("Practice-3"), folder.settings, true);
    });
}

class NewAttemptIoFaults : public ::testing::TestWithParam<std::string_view> {};

TEST_P(NewAttemptIoFaults, FailedStartLeavesNoHalfFileAndNoGap) {
    const std::string_view newName = GetParam();
    const bool practice = newName == AttemptState::kNewPractice;
    const std::string word = practice ? "Practice" : "Exam";
    forEveryFault([&](FaultPlan& plan) {
        Folder folder;
        for (std::string_view earlier :
             {AttemptState::kNewPractice, AttemptState::kNewPractice, AttemptState::kNewExam}) {
            ASSERT_TRUE(folder.start(earlier).ok());
        }
        const auto before = folder.files();
        const std::string expected = word + (practice ? "-3" : "-2");
        const std::string afterThat = word + (practice ? "-4" : "-3");
        folder.settings.saveFileName = "none";

        AttemptState maker(folder.settings, folder.data);
        platform::LogCapture log;
        plan.attach(folder.data);
        platform::Status started = folder.start(newName, maker);
        folder.data.setFaultHook(nullptr);

        expectReported(plan, started, log);
        // The new file exists, and whole, only once its rename went through.
        bool madeFile = started.ok() || plan.passed(Step::Rename);
        if (started.ok()) {
            EXPECT_EQ(folder.settings.saveFileName, expected);
            EXPECT_EQ(folder.record(expected), maker.examData());
        } else {
            EXPECT_EQ(maker.QuestionsCount, 0);
            EXPECT_TRUE(maker.selectQuestions.empty());
            EXPECT_EQ(folder.settings.saveFileName, "none");
        }
        EXPECT_EQ(without(folder.files(), expected), before);
        EXPECT_EQ(folder.data.exists(expected), madeFile);
        if (madeFile) {
            expectFresh(folder.record(expected), folder.settings, practice);
        }

        ASSERT_TRUE(folder.start(newName, maker).ok());
        const std::string next = started.ok() || madeFile ? afterThat : expected;
        EXPECT_EQ(folder.settings.saveFileName, next);
        expectFresh(folder.record(next), folder.settings, practice);
        maker.UserAnswers[0] = "C";
        ASSERT_TRUE(maker.Save(next).ok());
        EXPECT_EQ(folder.record(next), maker.examData());
    });
}

INSTANTIATE_TEST_SUITE_P(BothModes, NewAttemptIoFaults,
                         ::testing::Values(AttemptState::kNewPractice, AttemptState::kNewExam));
