// The exam-app process itself: what quitting, SIGTERM, the background, a kill -9 and a second
// app on the same data folder leave in the data folder. Runs the real binary, headless, on the
// app's own content.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "attempt/AttemptFile.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/DataFolderLock.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempDir;
using Clock = std::chrono::steady_clock;

bool longRun() {
    const char* value = std::getenv("EXAM_LONG_RUN");
    return value != nullptr && std::string(value) == "1";
}

// The opening of every script: a new practice attempt on the start screen.
const char* kNewPractice = "tap ShowPracticeUI\nwait 0.4\ntap NewPractice\nwait 1\n";

// exam-app as a child process, its stdout dropped and its stderr kept in a file.
class AppProcess {
public:
    AppProcess(const fs::path& dataDir, const std::optional<fs::path>& script, fs::path errFile)
        : errFile_(std::move(errFile)) {
        std::vector<std::string> args{EXAM_APP_BINARY, "--content", EXAM_CONTENT_DIR,
                                      "--data-dir",    dataDir,     "--headless"};
        if (script) {
            args.insert(args.end(), {"--script", script->string()});
        }
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~AppProcess() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
    }
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void signal(int number) const { ::kill(pid_, number); }
    // The exit status, or 128 + the signal that ended it.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string err() const { return readFile(errFile_); }

private:
    pid_t pid_ = -1;
    fs::path errFile_;
};

std::optional<exam::ExamData> attemptIn(const fs::path& file) {
    if (!fs::exists(file)) {
        return std::nullopt;
    }
    const std::string text = readFile(file);
    auto decoded = exam::AttemptFile::decode(std::vector<std::uint8_t>(text.begin(), text.end()));
    if (!decoded) {
        return std::nullopt;
    }
    return *decoded;
}

// Polls until the attempt file holds what `ready` looks for; false after 30 s.
template <class Ready>
bool waitForAttempt(const fs::path& file, Ready ready) {
    const auto until = Clock::now() + std::chrono::seconds(30);
    while (Clock::now() < until) {
        if (const auto attempt = attemptIn(file); attempt && ready(*attempt)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

std::vector<std::string> temporaries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (platform::DataDirectory::isTemporaryName(entry.path().filename().string())) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

// Every file of the folder with its content.
std::vector<std::pair<std::string, std::string>> snapshot(const fs::path& dir) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        files.emplace_back(entry.path().filename().string(), readFile(entry.path()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

class AppLifecycle : public ::testing::Test {
protected:
    fs::path data() const { return work_.path() / "data"; }
    fs::path script(const std::string& text) const {
        return work_.write("script.txt", std::string(kNewPractice) + text);
    }
    fs::path errFile(const std::string& name = "err.txt") const { return work_.path() / name; }
    fs::path practice1() const { return data() / "Practice-1"; }

    TempDir work_;
};

TEST_F(AppLifecycle, ScriptQuitSavesThePageShown) {
    AppProcess app(data(), script("tap Answer1\nquit\n"), errFile());
    ASSERT_TRUE(app.started());
    EXPECT_EQ(app.wait(), 0) << app.err();
    const auto saved = attemptIn(practice1());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->UserAnswers[0], "B");
}

// SDL makes SIGTERM and SIGINT a quit in a window; the headless app does the same.
TEST_F(AppLifecycle, TermAndInterruptSignalsSaveAndExitCleanly) {
    for (const int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number == SIGTERM ? "SIGTERM" : "SIGINT");
        fs::remove_all(data());
        AppProcess app(data(), script("tap Answer1\ntap forward\ntap Answer0\nwait 3600\n"),
                       errFile());
        ASSERT_TRUE(app.started());
        ASSERT_TRUE(waitForAttempt(practice1(), [](const exam::ExamData& a) {
            return a.UserAnswers[0] == "B";  // saved by the page turn
        }));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // Answer0 is on
        app.signal(number);
        EXPECT_EQ(app.wait(), 0) << app.err();
        const auto saved = attemptIn(practice1());
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->currentQuestion, 2);
        EXPECT_EQ(saved->UserAnswers[1], "A");
    }
}

// A phone ends a background app without warning: the background save is the one that counts.
TEST_F(AppLifecycle, BackgroundSaveSurvivesAKillThatFollows) {
    AppProcess app(data(), script("tap Answer1\ntap forward\ntap Answer0\nbackground\nwait 3600\n"),
                   errFile());
    ASSERT_TRUE(app.started());
    EXPECT_TRUE(waitForAttempt(practice1(), [](const exam::ExamData& a) {
        return a.currentQuestion == 2 && a.UserAnswers[1] == "A";
    }));
    app.signal(SIGKILL);
    EXPECT_EQ(app.wait(), 128 + SIGKILL);
    const auto saved = attemptIn(practice1());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->UserAnswers[0], "B");
    EXPECT_EQ(saved->UserAnswers[1], "A");
}

TEST_F(AppLifecycle, StartRemovesLeftoverTemporaries) {
    fs::create_directories(data());
    work_.write("data/.tmp-save-1-0", "cut short");
    work_.write("data/.tmp-save-99999-3", "");
    work_.write("data/Practice-7", "kept as it is");
    AppProcess app(data(), std::nullopt, errFile());
    ASSERT_TRUE(app.started());
    EXPECT_EQ(app.wait(), 0) << app.err();
    EXPECT_TRUE(temporaries(data()).empty());
    EXPECT_EQ(readFile(data() / "Practice-7"), "kept as it is");
}

// The second app says so in one line, exits non-zero and leaves every file as it was (even a
// leftover temporary, which only the holder of the folder may remove).
TEST_F(AppLifecycle, SecondAppOnTheFolderStopsWithoutTouchingAFile) {
    fs::create_directories(data());
    work_.write("data/Practice-1", "the first app's attempt");
    work_.write("data/.tmp-save-1-0", "the first app's save in progress");
    const auto before = snapshot(data());
    auto held = platform::DataFolderLock::acquire(data());
    ASSERT_TRUE(held.ok()) << held.error().message;

    AppProcess app(data(), script("tap Answer1\nquit\n"), errFile());
    ASSERT_TRUE(app.started());
    EXPECT_EQ(app.wait(), 1);
    const std::string err = app.err();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("in use by another exam-app"), std::string::npos) << err;
    EXPECT_EQ(snapshot(data()), before);

    // In a window the message also goes on screen (SDL's dummy driver shows none and goes on).
    const auto suppressions = work_.write("lsan.txt", "leak:libdbus-1.so\n");
    const std::string window = "SDL_VIDEODRIVER=dummy DISPLAY=:dummy LSAN_OPTIONS=suppressions='" +
                               suppressions.string() + "' '" + EXAM_APP_BINARY + "' --content '" +
                               EXAM_CONTENT_DIR + "' --data-dir '" + data().string() +
                               "' --size 120x200 >/dev/null 2>'" + errFile().string() + "'";
    const int raw = std::system(window.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1);
    EXPECT_NE(readFile(errFile()).find("in use by another exam-app"), std::string::npos);
    EXPECT_EQ(snapshot(data()), before);
}

// A kill -9 at any moment of scripted page turns leaves the attempt readable, holding one of
// the states the script passes through; the next start leaves no temporary file behind.
TEST_F(AppLifecycle, KillAtRandomMomentsLeavesAReadableAttempt) {
    std::string turns;
    for (int i = 0; i < 6; ++i) {
        turns +=
            "tap Answer1\ntap forward\ntap Answer0\ntap back\n"
            "tap Answer2\ntap forward\ntap Answer0\ntap back\n";
    }
    const fs::path playing = script(turns);
    const auto states = [](const exam::ExamData& a) {
        static const std::set<std::string> first{"", "B", "C"};
        static const std::set<std::string> second{"", "A"};
        return a.UserAnswers.size() > 2 && first.contains(a.UserAnswers[0]) &&
               second.contains(a.UserAnswers[1]) &&
               (a.currentQuestion == 1 || a.currentQuestion == 2) &&
               std::all_of(a.UserAnswers.begin() + 2, a.UserAnswers.end(),
                           [](const std::string& s) { return s.empty(); });
    };

    // One whole run gives the span over which the kills fall.
    const auto start = Clock::now();
    {
        AppProcess whole(data(), playing, errFile());
        ASSERT_EQ(whole.wait(), 0) << whole.err();
    }
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    const auto whole = attemptIn(practice1());
    ASSERT_TRUE(whole && states(*whole));

    const int kills = longRun() ? 200 : 5;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int64_t> delay(0, span.count());
    int withAttempt = 0;
    int withTemporary = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        fs::remove_all(data());
        {
            AppProcess app(data(), playing, errFile());
            ASSERT_TRUE(app.started());
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
            app.signal(SIGKILL);
            app.wait();
        }
        if (!fs::exists(data())) {
            continue;  // killed before the folder was made
        }
        withTemporary += temporaries(data()).empty() ? 0 : 1;
        std::optional<std::string> bytes;
        if (fs::exists(practice1())) {
            ++withAttempt;
            const auto attempt = attemptIn(practice1());
            ASSERT_TRUE(attempt) << "Practice-1 does not read";
            ASSERT_TRUE(states(*attempt));
            bytes = readFile(practice1());
        }
        AppProcess next(data(), std::nullopt, errFile("next.txt"));
        ASSERT_EQ(next.wait(), 0) << next.err();
        EXPECT_TRUE(temporaries(data()).empty());
        if (bytes) {
            EXPECT_EQ(readFile(practice1()), *bytes);
        }
        for (const auto& entry : fs::directory_iterator(data())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "Practice-1" || name == "practice-1.pages") << name;
        }
    }
    std::printf("[ figures  ] %d kills within 0..%lld us: %d left an attempt, %d a temporary\n",
                kills, static_cast<long long>(span.count()), withAttempt, withTemporary);
}

// Two apps started together on one folder: one may be refused, but no attempt is ever lost or
// replaced; every app that ran has its own attempt.
TEST_F(AppLifecycle, TwoAppsStartedTogetherNeverLoseAnAttempt) {
    const fs::path playing = script("tap Answer1\ntap forward\nquit\n");
    const int trials = longRun() ? 50 : 3;
    int ran = 0;
    int refused = 0;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        AppProcess a(data(), playing, errFile("a.txt"));
        AppProcess b(data(), playing, errFile("b.txt"));
        for (AppProcess* app : {&a, &b}) {
            const int status = app->wait();
            const std::string err = app->err();
            if (status == 0) {
                ++ran;
            } else {
                ++refused;
                EXPECT_EQ(status, 1);
                EXPECT_NE(err.find("in use by another exam-app"), std::string::npos) << err;
                EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            }
        }
    }
    for (int n = 1; n <= ran; ++n) {
        const auto attempt = attemptIn(data() / ("Practice-" + std::to_string(n)));
        ASSERT_TRUE(attempt) << "Practice-" << n;
        EXPECT_EQ(attempt->UserAnswers[0], "B") << "Practice-" << n;
    }
    // Each attempt and its page file.
    EXPECT_EQ(std::distance(fs::directory_iterator(data()), fs::directory_iterator()), 2 * ran);
    for (int n = 1; n <= ran; ++n) {
        EXPECT_TRUE(fs::exists(data() / ("practice-" + std::to_string(n) + ".pages"))) << n;
    }
    std::printf("[ figures  ] %d trials of two apps: %d ran, %d were refused\n", trials, ran,
                refused);
}

}  // namespace
