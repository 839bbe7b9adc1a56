// Runs the exam-app binary as a user would, headless, on small content folders.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "support/TempDir.h"

namespace {

using testing_support::readFile;
using testing_support::TempDir;

// Each test starts the built program through the shell and judges it from outside, by its exit
// status, the text it printed and the files it left. The fixture first lays down a small content
// folder, one screen and one question bank, which a test may spoil before the start. common()
// names that folder and a data folder that does not exist yet, so finding none afterwards shows
// that a refused start wrote nothing. The tests expect status 0 for success, 1 for a refusal or
// failed run and 2 for a bad command line.
const char* kScreen = R"({"name": "S", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
  "size": [0, 0]}, "children": [{"name": "Box", "components": [{"type": "Image"}]}]})";

const char* kBank = "Question No : 1\nWhich one?\nA. This\nB. That\nAnswer : A\n";

// What one finished run left behind. A status of -1 means that there was no normal exit to take a
// code from.
struct AppRun {
    int status = -1;
    std::string out;
    std::string err;
};

class ExamApp : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so a bank or exam.json changed by one test is not
    // seen by the next. Loops inside a test share one fixture and must clean up between cases.
    ExamApp() {
        content_.write("screens/start.json", kScreen);
        content_.write("text/Quenta.txt", kBank);
    }

    // The environment text goes unquoted before the program, so it can be assignments, an env
    // command or a "cd ... &&" prefix. Arguments are passed as they are too: the caller quotes its
    // paths. Each call overwrites out.txt and err.txt, which is why both are read into the result
    // before returning.
    AppRun run(const std::string& arguments, const std::string& environment = "") {
        const auto out = work_.path() / "out.txt";
        const auto err = work_.path() / "err.txt";
        const std::string command = environment + " '" + std::string(EXAM_APP_BINARY) + "' " +
                                    arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
        // std::system gives a wait status, not the exit code: on Linux an exit with 1 arrives as
        // 256, and WEXITSTATUS turns it back into 1.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err)};
    }
    std::string common() const {
        return "--content '" + content_.path().string() + "' --data-dir '" + data().string() + "'";
    }
    // Only the path is made here; the folder itself is left for the program to create.
    std::filesystem::path data() const { return work_.path() / "data"; }

    TempDir content_;
    TempDir work_;
};

TEST_F(ExamApp, RefusesABadConfigurationBeforeWritingAnything) {
    content_.write("exam.json", R"({"ExamQuestions": "many"})");
    const AppRun r = run(common() + " --headless");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("exam.json"), std::string::npos) << r.err;
    // Exactly one newline: the refusal is a single line, with no usage text or second error after
    // it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(std::filesystem::exists(data()));
}

// A bank that cannot give a practice is refused at start, naming it, before anything is written.
TEST_F(ExamApp, RefusesAnUnusableBankBeforeWritingAnything) {
    const auto bank = content_.path() / "text" / "Quenta.txt";
    // Each make() starts with no bank in place and puts one unusable thing there. The FIFO and the
    // endless /dev/zero would hang a program that simply opened and read them.
    const struct {
        const char* label;
        std::function<void()> make;
        std::string says;
    } cases[] = {
        {"missing", [&] { std::filesystem::remove(bank); }, "is missing"},
        {"empty", [&] { content_.write("text/Quenta.txt", ""); }, "is empty"},
        {"a FIFO", [&] { ::mkfifo(bank.c_str(), 0644); }, "is missing or not a readable plain"},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", bank); },
         "is missing or not a readable plain"},
        {"lone CR line ends",
         [&] { content_.write("text/Quenta.txt", "Question No : 1\rWhich?\rA. x\rAnswer : A\r"); },
         "has lone CR line ends"},
        {"no question", [&] { content_.write("text/Quenta.txt", "Some notes\n"); },
         "holds no question"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Needed before each case: mkfifo and create_symlink fail on a name that exists, and
        // writing a file over the FIFO left by the case before would block for want of a reader.
        // On the link, remove takes the link and not its target.
        std::filesystem::remove(bank);
        c.make();
        const AppRun r = run(common() + " --headless");
        EXPECT_EQ(r.status, 1);
        // The reason must follow the path directly, as in "the question bank <path> is empty".
        EXPECT_NE(r.err.find("the question bank " + bank.string() + " " + c.says),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(std::filesystem::exists(data()));
    }
}

TEST_F(ExamApp, SaysSoWithoutADisplay) {
    // Without --headless the program wants a window; both variables are unset so that the result
    // does not depend on the desktop session running the tests.
    const AppRun r = run(common(), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
}

TEST_F(ExamApp, PlaysAScriptAndSavesItsScreenshots) {
    // "Box" is the one child in kScreen. The picture's path is relative to --screenshot-dir, and
    // neither that folder nor "sub" is made by the test.
    const auto script = work_.write("run.txt", "tap Box\nwait 0.1\nscreenshot sub/shot.png\n");
    const auto shots = work_.path() / "shots";
    const AppRun r = run(common() + " --headless --size 200x300 --script '" + script.string() +
                         "' --screenshot-dir '" + shots.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(shots / "sub" / "shot.png"));
    EXPECT_TRUE(std::filesystem::is_directory(data()));
}

// A decimal-comma locale in the environment reads a script's numbers as everywhere else.
TEST_F(ExamApp, ReadsAScriptsNumbersUnderADecimalCommaLocale) {
    const auto script = work_.write("run.txt", "wait 0.3\ntap Box\nwait 0.25\n");
    // Under such a locale strtod stops at the point and reads "0.3" as 0, leaving ".3" over.
    // LC_ALL is set because it outranks the other locale variables.
    for (const char* locale : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
        SCOPED_TRACE(locale);
        const AppRun r = run(common() + " --headless --size 200x300 --script '" +
                                 script.string() + "'",
                             std::string("LC_ALL=") + locale + " LANG=" + locale);
        EXPECT_EQ(r.status, 0) << r.err;
    }
}

// SDL's dummy video driver gives the window path without a display server.
TEST_F(ExamApp, RunsAScriptInAWindowToo) {
    const auto script = work_.write("run.txt", "tap Box\nscreenshot window.png\n");
    // SDL's video start-up opens libdbus, which keeps a buffer the leak checker would report.
    const auto suppressions = work_.write("lsan.txt", "leak:libdbus-1.so\n");
    // Leaving out --headless selects the window path. DISPLAY gets a value because a start with
    // neither display variable is expected to end in "no display".
    const AppRun r = run(common() + " --size 120x200 --script '" + script.string() +
                             "' --screenshot-dir '" + work_.path().string() + "'",
                         "SDL_VIDEODRIVER=dummy DISPLAY=:dummy LSAN_OPTIONS=suppressions='" +
                             suppressions.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(work_.path() / "window.png"));
}

TEST_F(ExamApp, StopsAtAScriptErrorWithItsLine) {
    const auto bad = work_.write("bad.txt", "frames 2\n\nhop 1\n");
    AppRun r = run(common() + " --headless --script '" + bad.string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script:3: unknown command \"hop\""), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(data()));  // refused before anything was written
    const auto missing = work_.write("missing.txt", "frames 2\ntap Nowhere\n");
    r = run(common() + " --headless --script '" + missing.string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("script:2: no active element named \"Nowhere\""), std::string::npos)
        << r.err;
}

// Each refusal says why; a font that cannot be used is only warned about, like a missing one.
TEST_F(ExamApp, RefusalsSayWhyAndABadFontFallsBack) {
    const auto notAFolder = work_.write("plain-file", "x");
    work_.write("text/Quenta.txt", kBank);  // the work folder stands for a package without screens
    const std::string home = (work_.path() / "home").string();
    const struct {
        const char* label;
        std::string arguments;
        std::string exam;  // exam.json, when given
        int status;
        std::string says;
    } cases[] = {
        {"data folder is a file",
         "--content '" + content_.path().string() + "' --data-dir '" + notAFolder.string() +
             "' --headless",
         "", 1, "cannot use the data folder " + notAFolder.string() + ": Not a directory"},
        {"data folder below a file",
         "--content '" + content_.path().string() + "' --data-dir '" + notAFolder.string() +
             "/sub' --headless",
         "", 1, "cannot use the data folder " + notAFolder.string() + "/sub: Not a directory"},
        {"no content folder", "--content /nonexistent --headless", "", 1,
         "no content folder at /nonexistent"},
        {"content folder without the screen",
         "--content '" + work_.path().string() + "' --data-dir '" + data().string() +
             "' --headless",
         "", 1, "content folder " + work_.path().string() + ": "},
        {"no font file", common() + " --headless --font /nonexistent.ttf", "", 0,
         "Font file not found: /nonexistent.ttf; using the default font"},
        {"not a font", common() + " --headless --font /etc/passwd", "", 0,
         "Font file /etc/passwd cannot be used ("},
        {"brand name leaving the user's folder",
         "--content '" + content_.path().string() + "' --headless",
         R"({"BrandName": "../../../x"})", 1, "BrandName: must be one plain name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (!c.exam.empty()) {
            content_.write("exam.json", c.exam);
        }
        // Cases without --data-dir fall back to the per-user folder, so both variables point at a
        // home that does not exist. That keeps the real one untouched and lets the last check show
        // that none was created.
        const AppRun r = run(c.arguments, "XDG_DATA_HOME='" + home + "' HOME='" + home + "'");
        EXPECT_EQ(r.status, c.status) << r.err;
        // The streams are joined because the table does not say which one carries the message.
        EXPECT_NE((r.err + r.out).find(c.says), std::string::npos) << r.err << r.out;
        // Otherwise the next case would start with this one's settings; removing a file that is
        // not there is no error.
        std::filesystem::remove(content_.path() / "exam.json");
    }
    EXPECT_FALSE(std::filesystem::exists(work_.path() / "x"));
    EXPECT_FALSE(std::filesystem::exists(home));
}

// The per-user folder follows the XDG rule: a relative XDG_DATA_HOME is ignored for
// ~/.local/share, an absolute one is used.
TEST_F(ExamApp, PutsThePerUserFolderWhereTheXdgRuleSays) {
    const auto home = work_.path() / "home";
    const auto xdg = work_.path() / "xdg";
    const std::string arguments = "--content '" + content_.path().string() + "' --headless";
    // The cd makes a relative XDG_DATA_HOME resolve inside the work folder, where the check for
    // "relative" looks. The assignments follow the && and so reach the program, not just cd.
    const std::string inWork = "cd '" + work_.path().string() + "' && HOME='" + home.string() + "'";
    AppRun r = run(arguments, inWork + " XDG_DATA_HOME=relative");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(home / ".local/share/Vorel/Quenta"));
    EXPECT_FALSE(std::filesystem::exists(work_.path() / "relative"));
    r = run(arguments, inWork + " XDG_DATA_HOME='" + xdg.string() + "'");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(xdg / "Vorel/Quenta"));
}

TEST_F(ExamApp, RefusesAScreenNameThatLeavesTheContentFolder) {
    const AppRun r = run(common() + " --headless --screen ../../etc/passwd");
    EXPECT_EQ(r.status, 1);
}

TEST_F(ExamApp, KeepsTheCommandLineConventions) {
    const AppRun version = run("--version");
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 tries only the start of the text, so this means "begins with".
    EXPECT_EQ(version.out.rfind("exam-app ", 0), 0u) << version.out;
    // An unknown option, a size without its second number (compare 200x300) and a seed that is not
    // a number.
    for (const char* bad : {"--bogus", "--size 10", "--seed x"}) {
        const AppRun r = run(common() + " --headless " + bad);
        EXPECT_EQ(r.status, 2) << bad;
        // The leading newline requires a line before the usage text, so the error itself comes
        // first.
        EXPECT_NE(r.err.find("\nUsage: exam-app [OPTIONS]"), std::string::npos) << bad << r.err;
    }
    // run() sends standard output to a file, so this command is built by hand. Writes to /dev/full
    // fail with "no space left", which buffered output may notice only when it is flushed.
    const auto err = work_.path() / "full.txt";
    const std::string command =
        "'" + std::string(EXAM_APP_BINARY) + "' --version >/dev/full 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    EXPECT_NE(readFile(err).find("cannot write to standard output"), std::string::npos);
}

// A mock exam draws its pages at random; --seed makes a scripted run give the same attempt.
TEST_F(ExamApp, TheSameSeedDrawsTheSameExam) {
    const auto script = work_.write("exam.txt", "tap ShowExamUI\nwait 0.4\ntap NewExam\nwait 1\n");
    // Each call gets its own data folder, so no earlier attempt is there and the new one is saved
    // as Exam-1. EXAM_CONTENT_DIR is joined to its neighbours at compile time and must be a string
    // literal.
    const auto examFile = [&](const std::string& dir, int seed) {
        const AppRun r = run("--content '" EXAM_CONTENT_DIR "' --data-dir '" +
                             (work_.path() / dir).string() + "' --headless --seed " +
                             std::to_string(seed) + " --script '" + script.string() + "'");
        EXPECT_EQ(r.status, 0) << r.err;
        return readFile(work_.path() / dir / "Exam-1");
    };
    const std::string first = examFile("a", 7);
    // Two empty results would also compare equal, so the first is checked before it serves as the
    // reference.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(examFile("b", 7), first);
    // A program that ignored the seed and drew the same pages each time would pass the line above
    // but fail here.
    EXPECT_NE(examFile("c", 8), first);
}

}  // namespace
