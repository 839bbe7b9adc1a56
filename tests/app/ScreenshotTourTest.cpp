// Plays the README screenshot tour on the bundled sample exam, so that a renamed element or a
// changed flow breaks a test instead of silently leaving the pictures out of date.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempDir;

const fs::path kSource{EXAM_SOURCE_DIR};

// The files the tour's `screenshot` lines name, in order.
std::vector<std::string> screenshotsNamedIn(const fs::path& script) {
    std::vector<std::string> names;
    std::istringstream lines(readFile(script));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string command;
        std::string file;
        if (words >> command >> file && command == "screenshot") {
            names.push_back(file);
        }
    }
    return names;
}

TEST(ScreenshotTour, PlaysToTheEndAndSavesEveryPicture) {
    const fs::path script = kSource / "scripts" / "screenshots" / "tour.script";
    const std::vector<std::string> names = screenshotsNamedIn(script);
    ASSERT_GE(names.size(), 15u) << "the tour lost its screenshots";

    TempDir work;
    const fs::path shots = work.path() / "shots";
    const fs::path err = work.path() / "err.txt";
    const std::string command =
        "'" + std::string(EXAM_APP_BINARY) + "' --content '" + (kSource / "content").string() +
        "' --data-dir '" + (work.path() / "data").string() +
        "' --headless --size 1080x1920 --script '" + script.string() + "' --screenshot-dir '" +
        shots.string() + "' >/dev/null 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << readFile(err);
    for (const std::string& name : names) {
        EXPECT_TRUE(fs::is_regular_file(shots / name)) << name;
        EXPECT_GT(fs::exists(shots / name) ? fs::file_size(shots / name) : 0u, 1000u) << name;
    }
}

}  // namespace
