/*
 * Feeds whole script texts to the parser and checks either the list of commands or the error that
 * comes back. A parse gives one or the other, so ok() is asked before the commands or the message
 * are touched. Messages are compared in full, line number included, so a change of wording in the
 * parser has to be made here too.
 */
#include "platform/script/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptParser, ReadsEveryCommandWithItsLine) {
    const auto parsed = ScriptParser::parse(
        "# a comment\n"
        "\n"
        "tap NewExam\n"
        "  press 10 20.5\r\n"
        "move 11 21\n"
        "release 12 22\n"
        "drag \"Item (1)\" \"Field (2)\"\n"
        "swipe PanelQuestion -300 0\n"
        "pinch Picture -80\n"
        "key c\n"
        "wait 0.5\n"
        "frames 3\n"
        "screenshot shots/one.png\n"
        "background\n"
        "resize 2400 1080\n"
        "tree trees/one.json\n"
        "quit");
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    const std::vector<ScriptCommand>& c = *parsed;
    ASSERT_EQ(c.size(), 15U);
    EXPECT_EQ(c[0].kind, Kind::Tap);
    EXPECT_EQ(c[0].name, "NewExam");
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].kind, Kind::Press);
    EXPECT_FLOAT_EQ(c[1].y, 20.5f);
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[4].name, "Item (1)");
    EXPECT_EQ(c[4].target, "Field (2)");
    EXPECT_FLOAT_EQ(c[5].x, -300.0f);
    EXPECT_FLOAT_EQ(c[6].x, -80.0f);
    EXPECT_EQ(c[7].text, "c");
    EXPECT_DOUBLE_EQ(c[8].seconds, 0.5);
    EXPECT_EQ(c[9].count, 3);
    EXPECT_EQ(c[10].text, "shots/one.png");
    EXPECT_EQ(c[11].kind, Kind::Background);
    EXPECT_EQ(c[12].kind, Kind::Resize);
    // A resize spreads its two sides over fields of different types: the width goes into count,
    // the height into y.
    EXPECT_EQ(c[12].count, 2400);
    EXPECT_FLOAT_EQ(c[12].y, 1080.0f);
    EXPECT_EQ(c[13].kind, Kind::Tree);
    EXPECT_EQ(c[13].text, "trees/one.json");
    EXPECT_EQ(c[14].kind, Kind::Quit);
    EXPECT_EQ(c[14].line, 17);
}

// A number can be readable and still be refused for its range, as 1e9 is. A path is judged by
// where it leads: a/../../x.png goes down one folder and then up two, so it ends outside although
// it starts inside.
TEST(ScriptParser, RefusesBadLinesNamingTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"jump 1", "script:1: unknown command \"jump\""},
        {"\n\ntap", "script:3: expected tap NAME"},
        {"tap a b", "script:1: expected tap NAME"},
        {"press 1", "script:1: expected press X Y"},
        {"press 1 y", "script:1: not a pixel count: \"y\""},
        {"press 1 2x", "script:1: not a pixel count: \"2x\""},
        {"press nan 1", "script:1: not a pixel count: \"nan\""},
        {"press 1e9 1", "script:1: not a pixel count: \"1e9\""},
        {"wait -1", "script:1: not a number of seconds from 0 to 3600: \"-1\""},
        {"wait inf", "script:1: not a number of seconds from 0 to 3600: \"inf\""},
        {"frames 1.5", "script:1: not a frame count from 0 to 1000000: \"1.5\""},
        {"frames 99999999999", "script:1: not a frame count from 0 to 1000000: \"99999999999\""},
        {"tap \"open", "script:1: unclosed quote"},
        {"screenshot ../x.png",
         "script:1: screenshot file must not climb out of the folder: "
         "\"../x.png\""},
        {"screenshot a/../../x.png",
         "script:1: screenshot file must not climb out of the "
         "folder: \"a/../../x.png\""},
        {"resize 1080", "script:1: expected resize W H"},
        {"resize 0 10", "script:1: not a screen side from 1 to 8192 pixels: \"0\""},
        {"resize 10 1.5", "script:1: not a screen side from 1 to 8192 pixels: \"1.5\""},
        {"resize 9000 10", "script:1: not a screen side from 1 to 8192 pixels: \"9000\""},
        {"tree ../t.json", "script:1: tree file must not climb out of the folder: \"../t.json\""},
        {"quit now", "script:1: expected quit"}};
    for (const auto& [script, message] : cases) {
        const auto parsed = ScriptParser::parse(script);
        ASSERT_FALSE(parsed.ok()) << script;
        EXPECT_EQ(parsed.error().message, message);
    }
}

std::string lines(const std::string& line, std::size_t count) {
    std::string text;
    text.reserve(line.size() * count);
    for (std::size_t i = 0; i < count; ++i) {
        text += line;
    }
    return text;
}

// A runaway script is refused with its size, line or count before it takes the memory, and a
// long name is echoed cut to a readable length.
TEST(ScriptParser, RefusesRunawayScriptsAndCutsEchoedNames) {
    // The echo keeps 64 characters and gives the word's full length. Even after "wait " the line
    // has only 4005 bytes, under the 4096 limit, so the word is refused and not the line.
    const std::string cut = "\"" + std::string(64, 'x') + "...\" (4000 bytes)";
    // The script of 100001 commands has nine bytes a line, 900009 in all, far below the 4194304
    // limit, so it is the command count that stops it. The long tap line is 4 + 100000 = 100004
    // bytes.
    const std::vector<std::pair<std::string, std::string>> cases{
        {std::string(10000000, '\n'),  // ten million lines
         "script: 10000000 bytes, more than the 4194304 a script may hold"},
        {lines("frames 0\n", 100001), "script:100001: more than 100000 commands"},
        {"frames 1\ntap " + std::string(100000, 'x'),
         "script:2: a line of 100004 bytes, more than the 4096 a line may hold"},
        {std::string(4000, 'x'), "script:1: unknown command " + cut},
        {"wait " + std::string(4000, 'x'),
         "script:1: not a number of seconds from 0 to 3600: " + cut},
    };
    for (const auto& [script, message] : cases) {
        const auto parsed = ScriptParser::parse(script);
        ASSERT_FALSE(parsed.ok()) << message;
        EXPECT_EQ(parsed.error().message, message);
    }
    // Exactly 100000 commands are still accepted: the limit is inclusive.
    EXPECT_TRUE(ScriptParser::parse(lines("frames 0\n", 100000)).ok());
}

TEST(ScriptParser, EmptyScriptHasNoCommands) {
    const auto parsed = ScriptParser::parse("");
    ASSERT_TRUE(parsed.ok());
    EXPECT_TRUE(parsed->empty());
    // The explicit length of 3 keeps the zero byte inside the name; built from the bare literal,
    // the string would end after "a".
    EXPECT_FALSE(ScriptParser::isSafeScreenshotName(std::string("a\0b", 3)));
    EXPECT_FALSE(ScriptParser::isSafeScreenshotName("shots/"));
    EXPECT_TRUE(ScriptParser::isSafeScreenshotName("a..b.png"));
}

}  // namespace
}  // namespace platform
