/*
 * Checks how command-line words become settings in an AppOptions, and which words are refused. The
 * tests of whole command lines go through parseArgs, where an empty result means the app may go on
 * and a value is an exit status. The size and dpi limits are also tried directly on the static
 * parsers.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace exam {
namespace {

// Puts a program name in front, since parse takes an argc/argv pair; the vector is a by-value
// copy, so the insert stays local.
std::optional<int> parseArgs(std::vector<const char*> args, AppOptions& options) {
    args.insert(args.begin(), "exam-app");
    return AppOptions::parse(static_cast<int>(args.size()), args.data(), options);
}

TEST(AppOptions, ReadsEveryOption) {
    AppOptions o;
    const auto exit = parseArgs(
        {"--content", "pkg", "--data-dir", "data", "--headless", "--size", "1080x1920", "--screen",
         "practice", "--script", "run.txt", "--screenshot-dir", "shots", "--font", "f.ttf"},
        o);
    ASSERT_FALSE(exit.has_value());
    EXPECT_EQ(o.contentDir, "pkg");
    EXPECT_EQ(o.dataDir, "data");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 1920);
    EXPECT_EQ(o.screen, "practice");
    EXPECT_EQ(o.script, "run.txt");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.fontFile, "f.ttf");
}

TEST(AppOptions, DefaultsAndRefusals) {
    AppOptions o;
    ASSERT_FALSE(parseArgs({}, o).has_value());
    EXPECT_EQ(o.screen, "start");
    EXPECT_FALSE(o.headless);
    // No --size can give 0, as parseSize refuses "0x960", so 0 marks a size that was not set.
    EXPECT_EQ(o.width, 0);
    AppOptions bad;
    // An accepted line would give value_or's 0 and fail against 2.
    EXPECT_EQ(parseArgs({"--bogus"}, bad).value_or(0), 2);
    EXPECT_EQ(parseArgs({"--size", "10"}, bad).value_or(0), 2);
}

TEST(AppOptions, SizeIsWidthByHeightInRange) {
    const std::vector<std::string> good{"1x1", "540x960", "8192x8192"};
    for (const auto& text : good) {
        EXPECT_TRUE(AppOptions::parseSize(text).ok()) << text;
    }
    // Both sides must be whole numbers from 1 to 8192, joined by a lowercase x with nothing before
    // or after.
    const std::vector<std::string> bad{"",      "x",         "540",    "540x",  "x960", "0x960",
                                       "-1x10", "540x960x2", "8193x1", "1.5x2", " 1x2", "1X2"};
    for (const auto& text : bad) {
        EXPECT_FALSE(AppOptions::parseSize(text).ok()) << text;
    }
    const auto size = AppOptions::parseSize("540x960");
    EXPECT_EQ(size->width, 540);
    EXPECT_EQ(size->height, 960);
}

TEST(AppOptions, DpiIsAPhonesDensityInRange) {
    for (const char* text : {"", "59.9", "1000.5", "abc", "420dpi", "-420", "nan", "inf"}) {
        EXPECT_FALSE(AppOptions::parseDpi(text).ok()) << text;
    }
    // Both ends of the range are accepted, while 59.9 and 1000.5 just outside are not.
    EXPECT_EQ(*AppOptions::parseDpi("60"), 60.0f);
    EXPECT_EQ(*AppOptions::parseDpi("1000"), 1000.0f);
    AppOptions options;
    ASSERT_FALSE(parseArgs({"--dpi", "420"}, options).has_value());
    EXPECT_EQ(options.density, 420.0f);
    AppOptions bad;
    EXPECT_EQ(parseArgs({"--dpi", "2000"}, bad).value_or(0), 2);
}

}  // namespace
}  // namespace exam
