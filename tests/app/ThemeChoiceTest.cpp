// The Light / Dark / System choice of both settings panels on the bundled sample exam, tapped
// as a user would: the screen changes colour at once, the choice is kept in the data folder's
// preferences file and is in force again after a restart; a broken preferences file is ignored.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/Preferences.h"
#include "platform/io/LogCapture.h"
#include "support/Harness.h"
#include "support/ScreenQueries.h"

namespace {

namespace fs = std::filesystem;
using testing_support::bundled;
using testing_support::Harness;
using testing_support::readFile;

// The theme is judged from outside: a Harness runs the bundled exam, a test taps elements by name,
// and backgroundLuminance draws a frame and weighs one pixel of it. White gives 1 and black 0, so
// the tests take more than 0.8 as light and less than 0.1 as dark. chooseInStartPanel opens the
// panel and taps a choice but leaves the panel open for the caller to close, while preferencesFile
// reads back what was stored. A restart is played by ending one Harness and building another on
// the same data folder.
float luminance(platform::Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The screen's own background, at the left edge halfway up (no control sits there).
float backgroundLuminance(Harness& app) {
    // Draws first, so that the pixel shows the theme now in force; after setPrefersDarkColours no
    // other call in the test produces a frame.
    app.frames(1);
    const platform::Vec2 size = app.runtime().screenSize();
    return luminance(app.backend().pixelAt(2, static_cast<int>(size.y / 2)));
}

// A missing file gives an empty string, so a search for the stored theme fails as an ordinary
// expectation.
std::string preferencesFile(Harness& app) {
    const fs::path file = app.dataDir() / std::string(exam::Preferences::kFileName);
    return fs::exists(file) ? readFile(file) : std::string();
}

// A failed ASSERT_TRUE leaves only this helper; the failure is recorded, but the calling test runs
// on to its own checks.
void chooseInStartPanel(Harness& app, const char* choice) {
    ASSERT_TRUE(app.tap("OpenStartSettings"));
    app.waitSeconds(0.3);
    ASSERT_TRUE(app.tap(choice));
    app.frames(1);
}

TEST(ThemeChoice, DarkFromTheStartPanelShowsAtOnceAndIsKeptAcrossARestart) {
    // Declared outside the block so that both apps work on the same folder.
    const testing_support::TempDir data;
    {
        Harness app(bundled(data.path()));
        ASSERT_TRUE(app.opened()) << app.opened().message();
        // The app must begin light, or the dark readings that follow would prove nothing.
        EXPECT_GT(backgroundLuminance(app), 0.8f);
        chooseInStartPanel(app, "ThemeDark");
        EXPECT_LT(backgroundLuminance(app), 0.1f) << "the panel's scrim and the screen darken";
        // Both toggles are checked because choosing one must also release the other.
        EXPECT_EQ(app.isOn("ThemeDark"), true);
        EXPECT_EQ(app.isOn("ThemeLight"), false);
        ASSERT_TRUE(app.tap("CloseStartSettings"));
        // An open panel's scrim could darken the pixel by itself; with the panel closed the
        // reading belongs to the screen alone.
        EXPECT_LT(backgroundLuminance(app), 0.1f);
        // The match is on exact text, including the single space after the colon, so a change in
        // how the JSON is laid out fails here too.
        EXPECT_NE(preferencesFile(app).find("\"Theme\": \"Dark\""), std::string::npos)
            << preferencesFile(app);
    }
    Harness again(bundled(data.path()));
    EXPECT_LT(backgroundLuminance(again), 0.1f) << "dark from the first frame after a restart";
    ASSERT_TRUE(again.tap("OpenStartSettings"));
    again.waitSeconds(0.3);
    EXPECT_EQ(again.isOn("ThemeDark"), true);
    EXPECT_EQ(again.isOn("ThemeSystem"), false);
}

// The dark choice is made in one panel and undone in the other, so both must act on the same
// setting, and the last choice is the one that must be stored.
TEST(ThemeChoice, ThePracticePanelSwitchesBothWaysAndTheStartScreenFollows) {
    Harness app(bundled());
    ASSERT_TRUE(app.tap("ShowPracticeUI"));
    app.waitSeconds(0.4);
    ASSERT_TRUE(app.tap("NewPractice"));
    app.waitSeconds(5.0);
    ASSERT_TRUE(app.tap("OpenSettings"));
    app.waitSeconds(0.3);
    EXPECT_EQ(app.isOn("ThemeLight"), true);
    ASSERT_TRUE(app.tap("ThemeDark"));
    ASSERT_TRUE(app.tap("CloseSettings"));
    app.waitSeconds(0.3);
    EXPECT_LT(backgroundLuminance(app), 0.1f);
    ASSERT_TRUE(app.tap("GoToStart"));
    app.waitSeconds(1.0);
    EXPECT_LT(backgroundLuminance(app), 0.1f) << "the start screen opens dark";
    ASSERT_TRUE(app.tap("ShowStartUI"));
    app.waitSeconds(0.4);
    chooseInStartPanel(app, "ThemeLight");
    ASSERT_TRUE(app.tap("CloseStartSettings"));
    EXPECT_GT(backgroundLuminance(app), 0.8f);
    EXPECT_NE(preferencesFile(app).find("\"Theme\": \"Light\""), std::string::npos);
}

// The three readings tell the cases apart: light while the default ignores a dark system, dark
// once System is chosen, and light again after the system's preference flips without a tap.
TEST(ThemeChoice, SystemFollowsTheSystemsPreferenceAsItChanges) {
    Harness app(bundled());
    app.backend().setPrefersDarkColours(true);
    EXPECT_GT(backgroundLuminance(app), 0.8f) << "Light, the default, ignores the system";
    chooseInStartPanel(app, "ThemeSystem");
    ASSERT_TRUE(app.tap("CloseStartSettings"));
    EXPECT_LT(backgroundLuminance(app), 0.1f);
    app.backend().setPrefersDarkColours(false);
    EXPECT_GT(backgroundLuminance(app), 0.8f) << "the next frame follows the change";
    // What is stored is the choice itself, not the colour it led to: the file says System while
    // the screen is light.
    EXPECT_NE(preferencesFile(app).find("\"Theme\": \"System\""), std::string::npos);
}

// A preferences file the app did not write: the app boots light, logs why, and writes a good
// file over it once the user chooses.
TEST(ThemeChoice, ABrokenOrHostilePreferencesFileIsIgnoredWithALogLine) {
    // The first and last cases name the Dark theme, so a reader that accepted them in part would
    // turn the screen dark. The last is valid JSON, which leaves its size, a little over 65,536
    // bytes, as the only ground for refusing it.
    const struct {
        const char* what;
        // A std::string because the binary case starts with a zero byte; its explicit length of 4
        // keeps the bytes that follow it.
        std::string bytes;
    } cases[] = {
        {"not JSON", "{\"Theme\": \"Dark\""},
        {"not an object", "[\"Dark\"]"},
        {"a Theme of another type", "{\"Theme\": 1}"},
        {"an unknown Theme", "{\"Theme\": \"Sepia\"}"},
        {"binary", std::string("\0\xff\xfe{", 4)},
        {"too large", "{\"Theme\": \"Dark\", \"x\": \"" + std::string(64 * 1024, 'x') + "\"}"},
    };
    for (const auto& c : cases) {
        const testing_support::TempDir data;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the app starts.
        std::ofstream(data.path() / "preferences", std::ios::binary) << c.bytes;
        // Created before the app so that lines logged during boot are captured.
        platform::LogCapture log;
        Harness app(bundled(data.path()));
        ASSERT_TRUE(app.opened()) << c.what;
        EXPECT_GT(backgroundLuminance(app), 0.8f) << c.what;
        const auto lines = log.lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("preferences: ");
        })) << c.what;
        chooseInStartPanel(app, "ThemeDark");
        EXPECT_LT(backgroundLuminance(app), 0.1f) << c.what;
        EXPECT_NE(preferencesFile(app).find("\"Theme\": \"Dark\""), std::string::npos) << c.what;
    }
    // A folder in the file's place cannot be replaced: the theme still switches for the run.
    const testing_support::TempDir data;
    fs::create_directory(data.path() / "preferences");
    Harness app(bundled(data.path()));
    chooseInStartPanel(app, "ThemeDark");
    EXPECT_LT(backgroundLuminance(app), 0.1f);
}

// The preferences file shares the folder with the attempts but is never taken for one.
TEST(ThemeChoice, ThePreferencesFileStaysOutOfTheListsAndTheNumbering) {
    Harness app(bundled());
    chooseInStartPanel(app, "ThemeDark");
    ASSERT_TRUE(app.tap("CloseStartSettings"));
    ASSERT_TRUE(fs::exists(app.dataDir() / "preferences"));
    ASSERT_TRUE(app.tap("ShowPracticeUI"));
    app.waitSeconds(0.4);
    EXPECT_EQ(app.find("preferences"), nullptr) << "not listed as an attempt";
    ASSERT_TRUE(app.tap("NewPractice"));
    app.waitSeconds(5.0);
    ASSERT_TRUE(app.tap("GoToStart"));
    app.waitSeconds(1.0);
    EXPECT_TRUE(fs::exists(app.dataDir() / "Practice-1")) << "the first practice is number 1";
    EXPECT_NE(app.find("Practice-1"), nullptr);
    EXPECT_EQ(app.find("preferences"), nullptr);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(app.dataDir())) {
        files.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order. Sorting by byte value puts the capital P of Practice-1
    // ahead of the two lower-case names, as in the expected list.
    std::sort(files.begin(), files.end());
    // Comparing the whole list also catches a stray file, such as a temporary one left behind by a
    // write.
    EXPECT_EQ(files, (std::vector<std::string>{"Practice-1", "practice-1.pages", "preferences"}));
}

}  // namespace
