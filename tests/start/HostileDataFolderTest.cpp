// Large and odd entries of the data folder: the start screen lists what it can handle, refuses
// hostile attempt files without reading them, and a new attempt still gets a fresh name.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "config/Settings.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/LogCapture.h"
#include "start/StartFixture.h"
#include "support/HostileFiles.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

class HostileDataFolder : public StartScreenFixture {
protected:
    std::string textOf(const std::string& name) { return app().text(name).value_or("(none)"); }
    static bool cannotBeOpened(const std::string& text) {
        return text.find(" (Cannot be opened)\n") != std::string::npos;
    }
};

TEST_F(HostileDataFolder, HostileEntriesAreRefusedOrLeftOutAndANewPracticeStillOpens) {
    writeAttempt("Practice-1", {{"A", "A"}}, false);
    boot();
    const fs::path dir = app().dataDir();
    const struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool listed;  // as "(Cannot be opened)", and deletable
    } cases[] = {
        {"Practice-2", [](const fs::path& f) { HostileFiles::sparse(f, 2ULL << 30); }, true},
        {"Practice-3",  // 5 MB, a valid stream: refused by its size alone
         [](const fs::path& f) { HostileFiles::write(f, HostileFiles::attemptOfPages(1000000)); },
         true},
        {"Practice-4",  // small, but more pages than the bank's 68 questions
         [](const fs::path& f) { HostileFiles::write(f, HostileFiles::attemptOfPages(69)); }, true},
        {"Practice-1\\..\\..\\x",
         [](const fs::path& f) {
             HostileFiles::write(f, {1, 2});
         },
         false},
        {"Practice-5", [](const fs::path& f) { fs::create_directory(f); }, false},
    };
    for (const Case& c : cases) {
        c.make(dir / c.name);
    }
    platform::LogCapture log;
    ASSERT_TRUE(app().runtime().loadScreen("start").ok());
    app().frames(1);
    ASSERT_TRUE(app().tap("ShowPracticeUI"));
    EXPECT_FALSE(cannotBeOpened(textOf("Practice-1"))) << textOf("Practice-1");
    EXPECT_TRUE(
        log.contains("History entry Practice-4: 69 pages, more than the 68 questions of "
                     "the bank"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shown = entries("HistoryPanelPractice");
        const bool listed = std::find(shown.begin(), shown.end(), c.name) != shown.end();
        EXPECT_EQ(listed, c.listed);
        if (!c.listed) {
            continue;
        }
        EXPECT_TRUE(cannotBeOpened(textOf(c.name))) << textOf(c.name);
        ASSERT_TRUE(tapElement(app().find(c.name)->findChild("delete")));
        ASSERT_TRUE(app().tap("DeleteSavedFile"));
        EXPECT_FALSE(fs::exists(dir / c.name));
    }

    // The folder named Practice-5 takes its number: the new attempt is Practice-6.
    ASSERT_TRUE(app().tap("NewPractice"));
    ASSERT_TRUE(waitForScreen("practice"));
    if (usesBundledPracticeScreen()) {
        EXPECT_TRUE(fs::is_regular_file(dir / "Practice-6"));
        EXPECT_EQ(exam::Settings::control->saveFileName, "Practice-6");
    }
}

// An exception inside the read of one entry (out of memory, say) spoils only that entry.
TEST_F(HostileDataFolder, AFailingReadMakesOnlyItsEntryUnopenable) {
    for (const char* name : {"Exam-1", "Exam-2", "Exam-3"}) {
        writeAttempt(name, {{"A", "A"}}, false);
    }
    boot();
    app().data().setFaultHook([](platform::DataDirectory::Step step, std::string_view name) {
        if (step == platform::DataDirectory::Step::Read && name == "Exam-2") {
            throw std::bad_alloc();
        }
        return 0;
    });
    platform::LogCapture log;
    ASSERT_TRUE(app().runtime().loadScreen("start").ok());
    app().frames(1);
    ASSERT_TRUE(app().tap("ShowExamUI"));
    EXPECT_EQ(entries("HistoryPanelExam").size(), 3U);
    EXPECT_TRUE(cannotBeOpened(textOf("Exam-2"))) << textOf("Exam-2");
    EXPECT_FALSE(cannotBeOpened(textOf("Exam-1"))) << textOf("Exam-1");
    EXPECT_FALSE(cannotBeOpened(textOf("Exam-3"))) << textOf("Exam-3");
    EXPECT_TRUE(log.contains("History entry Exam-2: cannot read Exam-2: std::bad_alloc"));
}

}  // namespace
}  // namespace testing_support
