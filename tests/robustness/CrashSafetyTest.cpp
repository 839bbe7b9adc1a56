// A save killed at any moment leaves the attempt file as it was before that save or as the save
// wrote it, and whatever temporary file it leaves is invisible to the listing and the numbering
// until removeLeftovers() deletes it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "attempt/AttemptFile.h"
#include "attempt/AttemptNumbering.h"
#include "attempt/AttemptState.h"
#include "platform/io/DataDirectory.h"
#include "robustness/SaveLoopContent.h"
#include "support/TempDir.h"

using platform::DataDirectory;

namespace {

// Only the exact value "1" asks for the long run; any other value, or none, gives 40 kills.
int killCount() {
    const char* longRun = std::getenv("EXAM_LONG_RUN");
    return longRun != nullptr && std::string(longRun) == "1" ? 1000 : 40;
}

// The save loop helper, running until it is killed.
class SaveLoop {
public:
    // Starts the helper as a child process and passes it the data folder and the number of the
    // pipe's write end, on which it reports that it is saving. When the pipe or the fork fails,
    // pid_ stays negative and waitUntilSaving() returns false.
    explicit SaveLoop(const std::filesystem::path& dataDir) {
        int fds[2];
        // O_CLOEXEC closes both ends on exec. The child clears the flag on the write end alone, so
        // the helper inherits just that one.
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        const std::string helper = EXAM_SAVE_LOOP_PATH;
        const std::string dir = dataDir.string();
        const std::string readyFd = std::to_string(fds[1]);
        // The strings and the array are built before the fork, so the child calls only fcntl,
        // execv and _exit, which are allowed there even if the parent has other threads.
        char* const args[] = {const_cast<char*>(helper.c_str()), const_cast<char*>(dir.c_str()),
                              const_cast<char*>(readyFd.c_str()), nullptr};
        pid_ = ::fork();
        // _exit is reached only when execv fails; unlike exit, it does not flush the parent's
        // copied output buffers or run its exit handlers.
        if (pid_ == 0) {
            ::fcntl(fds[1], F_SETFD, 0);
            ::execv(args[0], args);
            ::_exit(127);
        }
        ::close(fds[1]);
        ready_ = fds[0];
    }
    // Covers a test that returns early from a failed ASSERT. After an explicit killNow() pid_ is
    // -1, and only the pipe is left to close.
    ~SaveLoop() {
        if (pid_ > 0) {
            killNow();
        }
        if (ready_ >= 0) {
            ::close(ready_);
        }
    }
    // A copy would kill the same process and close the same descriptor twice.
    SaveLoop(const SaveLoop&) = delete;
    SaveLoop& operator=(const SaveLoop&) = delete;

    // True once the helper has opened the attempt and begun to save.
    bool waitUntilSaving() const {
        if (pid_ <= 0 || ready_ < 0) {
            return false;
        }
        pollfd wait{ready_, POLLIN, 0};
        char byte = 0;
        // Waits at most ten seconds. If the helper dies first, the closed pipe also wakes poll,
        // but read then returns 0 and the result is false. This relies on the parent having closed
        // its own write end.
        return ::poll(&wait, 1, 10000) == 1 && ::read(ready_, &byte, 1) == 1;
    }

    // Kills the helper and reaps it; the text says how it ended when SIGKILL did not end it.
    std::string killNow() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        // Once waitpid returns, the helper is gone and can no longer change the folder while the
        // test reads it.
        pid_t reaped = ::waitpid(pid_, &status, 0);
        // A reaped process number may be reused, so it must not be signalled again.
        pid_ = -1;
        if (reaped < 0) {
            return "not reaped";
        }
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
            return "";
        }
        return WIFEXITED(status) ? "exited with " + std::to_string(WEXITSTATUS(status))
                                 : "ended by signal " + std::to_string(WTERMSIG(status));
    }

private:
    pid_t pid_ = -1;
    int ready_ = -1;
};

// Reads the folder directly, because DataDirectory::list() is expected to hide these names.
std::vector<std::string> temporariesOnDisk(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (DataDirectory::isTemporaryName(name)) {
            names.push_back(name);
        }
    }
    return names;
}

class CrashSafetyTest : public ::testing::Test {
protected:
    CrashSafetyTest()
        : data(dir.path() / "data"),
          state(settings, data),
          first(robustness::firstContent(settings)),
          second(robustness::secondContent(settings)) {}

    // Starts the attempt that the helper will rewrite, with the first content.
    void SetUp() override {
        settings.startFileName = std::string(exam::AttemptState::kNewPractice);
        ASSERT_TRUE(state.Load(std::string(exam::AttemptState::kNewPractice)).ok());
        ASSERT_EQ(settings.saveFileName, robustness::kSaveLoopFile);
        robustness::applyTo(first, state);
        ASSERT_TRUE(state.Save(settings.saveFileName).ok());
    }

    // The time one save of the second content takes here, so that kill delays span several.
    std::chrono::microseconds saveTime() {
        exam::AttemptState timing(settings, data);
        const auto start = std::chrono::steady_clock::now();
        // The file holds the first content after SetUp, so starting with the second makes every
        // save change the bytes. The fourth save puts the first content back.
        for (const exam::ExamData* content : {&second, &first, &second, &first}) {
            robustness::applyTo(*content, timing);
            EXPECT_TRUE(timing.Save(robustness::kSaveLoopFile).ok());
        }
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now() - start) /
               4;
    }

    // Members are built in this order: data needs the path of dir, state takes settings and data,
    // and both contents are made from settings.
    testing_support::TempDir dir;
    DataDirectory data;
    exam::SettingsValues settings;
    exam::AttemptState state;
    const exam::ExamData first;
    const exam::ExamData second;
};

}  // namespace

TEST_F(CrashSafetyTest, SaveKilledAtAnyMomentLeavesTheEarlierOrTheLaterContent) {
    const int kills = killCount();
    // A save of 1500 us gives delays up to 6000 us; one of 300 us would give 1200, so the floor of
    // 2000 applies.
    const auto longestDelay = std::max<std::int64_t>(2000, 4 * saveTime().count());
    const unsigned seed = std::random_device{}();
    // A failure prints the seed, with which the same delays can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int64_t> delay(0, longestDelay);

    int sawFirst = 0;
    int sawSecond = 0;
    int leftTemporary = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        {
            SaveLoop loop(data.path());
            ASSERT_TRUE(loop.waitUntilSaving());
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            ASSERT_EQ(loop.killNow(), "");
        }

        auto bytes = data.read(robustness::kSaveLoopFile);
        ASSERT_TRUE(bytes.ok());
        auto record = exam::AttemptFile::decode(*bytes);
        ASSERT_TRUE(record.ok()) << record.error().message;
        ASSERT_TRUE(*record == first || *record == second);
        (*record == first ? sawFirst : sawSecond) += 1;

        auto names = data.list();
        ASSERT_TRUE(names.ok());
        EXPECT_EQ(*names, std::vector<std::string>{robustness::kSaveLoopFile});
        // Practice-1 exists and no exam does, so the next numbers are 2 and 1, even with a
        // temporary file still in the folder.
        EXPECT_EQ(exam::nextAttemptNumber(*names, "Practice"), 2);
        EXPECT_EQ(exam::nextAttemptNumber(*names, "Exam"), 1);

        // Counted after the listing was checked with leftovers in place, and before their removal,
        // so that the returned count can be compared.
        const std::size_t temporaries = temporariesOnDisk(data.path()).size();
        leftTemporary += temporaries > 0 ? 1 : 0;
        auto removed = data.removeLeftovers();
        ASSERT_TRUE(removed.ok());
        EXPECT_EQ(*removed, temporaries);
        EXPECT_TRUE(temporariesOnDisk(data.path()).empty());
    }
    std::printf(
        "[ figures  ] %d kills within 0..%lld us: %d left the first content, %d the "
        "second, %d a temporary file\n",
        kills, static_cast<long long>(longestDelay), sawFirst, sawSecond, leftTemporary);
    // The delays span several saves, so both contents turn up.
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0);
}

TEST_F(CrashSafetyTest, NewAttemptsAfterAKilledSaveTakeTheNextNumbers) {
    // Delays grow from 0 to 3800 us in steps of 200, and the loop ends at the first kill that
    // leaves a temporary file.
    for (int attempt = 0; attempt < 20 && temporariesOnDisk(data.path()).empty(); ++attempt) {
        SaveLoop loop(data.path());
        ASSERT_TRUE(loop.waitUntilSaving());
        std::this_thread::sleep_for(std::chrono::microseconds(200 * attempt));
        ASSERT_EQ(loop.killNow(), "");
    }
    // Whether or not a temporary file was left, the new attempts come right after the old one.
    exam::AttemptState fresh(settings, data);
    // fresh shares settings with the fixture, so each Load reports the name it chose through
    // saveFileName.
    settings.startFileName = std::string(exam::AttemptState::kNewPractice);
    ASSERT_TRUE(fresh.Load(settings.startFileName).ok());
    EXPECT_EQ(settings.saveFileName, "Practice-2");
    settings.startFileName = std::string(exam::AttemptState::kNewExam);
    ASSERT_TRUE(fresh.Load(settings.startFileName).ok());
    EXPECT_EQ(settings.saveFileName, "Exam-1");
    auto names = data.list();
    ASSERT_TRUE(names.ok());
    // Sorted so that the comparison does not depend on the listing order.
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, (std::vector<std::string>{"Exam-1", "Practice-1", "Practice-2"}));
}
