/*
 * Turns the text of a run script into a list of checked commands, or into one error that names the
 * first bad line. The text is cut at newlines, blank and comment lines are dropped, and each other
 * line is split into words. A table then gives the command's kind and argument count, and small
 * readers, each holding one range, turn the words into the fields that kind uses. The table is
 * constant and nothing else outlives a call, so a failed parse hands back no partial list.
 */
#include "platform/script/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/script/DecimalNumber.h"

namespace platform {
namespace {

using Kind = ScriptCommand::Kind;

// The argument count leaves out the command word itself. readArguments indexes words on the
// strength of it, so the count and the highest index used there must agree.
struct Shape {
    Kind kind;
    std::size_t arguments;
    const char* usage;
};

const std::map<std::string, Shape, std::less<>>& shapes() {
    static const std::map<std::string, Shape, std::less<>> table{
        {"tap", {Kind::Tap, 1, "tap NAME"}},
        {"press", {Kind::Press, 2, "press X Y"}},
        {"move", {Kind::Move, 2, "move X Y"}},
        {"release", {Kind::Release, 2, "release X Y"}},
        {"drag", {Kind::Drag, 2, "drag NAME NAME"}},
        {"swipe", {Kind::Swipe, 3, "swipe NAME DX DY"}},
        {"pinch", {Kind::Pinch, 2, "pinch NAME PIXELS"}},
        {"key", {Kind::Key, 1, "key C"}},
        {"wait", {Kind::Wait, 1, "wait SECONDS"}},
        {"frames", {Kind::Frames, 1, "frames N"}},
        {"screenshot", {Kind::Screenshot, 1, "screenshot FILE"}},
        {"resize", {Kind::Resize, 2, "resize W H"}},
        {"tree", {Kind::Tree, 1, "tree FILE"}},
        {"background", {Kind::Background, 0, "background"}},
        {"quit", {Kind::Quit, 0, "quit"}}};
    return table;
}

// The limit holds on both sides of zero and is inclusive: with 100000, a parsed -100000 passes and
// 100000.5 gives none. The finite test is needed because a NaN compares false with any limit and
// would pass the last test.
std::optional<double> number(const std::string& word, double limit) {
    const std::optional<double> parsed = DecimalNumber::parse(word);
    const double value = parsed.value_or(0.0);
    if (!parsed || !std::isfinite(value) || std::fabs(value) > limit) {
        return std::nullopt;
    }
    return value;
}

// Negative values pass, since a swipe or pinch gives its direction by sign. The output is written
// only on success.
Status pixels(const std::string& word, float& out) {
    const auto value = number(word, ScriptParser::kMaxPixels);
    if (!value) {
        return Error{"not a pixel count: " + ScriptParser::shown(word)};
    }
    out = static_cast<float>(*value);
    return Status::success();
}

// The limit in number() is symmetric, so negative times have to be refused here.
Status seconds(const std::string& word, double& out) {
    const auto value = number(word, ScriptParser::kMaxWaitSeconds);
    if (!value || *value < 0.0) {
        return Error{"not a number of seconds from 0 to 3600: " + ScriptParser::shown(word)};
    }
    out = *value;
    return Status::success();
}

Status frameCount(const std::string& word, int& out) {
    int count = 0;
    // from_chars stops at the first character it cannot use, so the end pointer must be compared
    // too: "12.5" reads 12 and stops at the point, and is refused. A value too big for an int
    // comes back as an error code.
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), count);
    if (ec != std::errc{} || ptr != word.data() + word.size() || count < 0 ||
        count > ScriptParser::kMaxFrames) {
        return Error{"not a frame count from 0 to 1000000: " + ScriptParser::shown(word)};
    }
    out = count;
    return Status::success();
}

// A side of the screen: a whole number of pixels from 1 to kMaxScreenSide.
Status screenSide(const std::string& word, int& out) {
    int side = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), side);
    if (ec != std::errc{} || ptr != word.data() + word.size() || side < 1 ||
        side > ScriptParser::kMaxScreenSide) {
        return Error{"not a screen side from 1 to " + std::to_string(ScriptParser::kMaxScreenSide) +
                     " pixels: " + ScriptParser::shown(word)};
    }
    out = side;
    return Status::success();
}

// The second argument only words the message, so that screenshot and tree share one rule for
// names.
Status fileName(const std::string& word, const char* what, std::string& out) {
    if (!ScriptParser::isSafeScreenshotName(word)) {
        return Error{std::string(what) +
                     " file must not climb out of the folder: " + ScriptParser::shown(word)};
    }
    out = word;
    return Status::success();
}

// Needs the word count already checked by command(), because the words are indexed without a test.
// Fields that a kind does not use keep their defaults.
Status readArguments(ScriptCommand& c, const std::vector<std::string>& words) {
    switch (c.kind) {
        case Kind::Tap:
            c.name = words[1];
            return Status::success();
        case Kind::Press:
        case Kind::Move:
        case Kind::Release:
            if (Status s = pixels(words[1], c.x); !s) {
                return s;
            }
            return pixels(words[2], c.y);
        case Kind::Drag:
            c.name = words[1];
            c.target = words[2];
            return Status::success();
        case Kind::Swipe:
            c.name = words[1];
            if (Status s = pixels(words[2], c.x); !s) {
                return s;
            }
            return pixels(words[3], c.y);
        case Kind::Pinch:
            c.name = words[1];
            return pixels(words[2], c.x);
        case Kind::Key:
            c.text = words[1];
            return Status::success();
        case Kind::Wait:
            return seconds(words[1], c.seconds);
        case Kind::Frames:
            return frameCount(words[1], c.count);
        case Kind::Screenshot:
            return fileName(words[1], "screenshot", c.text);
        case Kind::Tree:
            return fileName(words[1], "tree", c.text);
        case Kind::Resize: {
            // The height travels in y, a float, because count already holds the width. Whole
            // numbers up to 8192 are exact in a float, so the runner gets the same height back
            // when it casts.
            int height = 0;
            if (Status s = screenSide(words[1], c.count); !s) {
                return s;
            }
            Status s = screenSide(words[2], height);
            c.y = static_cast<float>(height);
            return s;
        }
        case Kind::Background:
        case Kind::Quit:
            return Status::success();
    }
    // Reached only by a kind outside the enumerators, as each of them returns above.
    return Status::success();
}

}  // namespace

// Parts are compared whole, so "a..b.png" passes and "a/../b.png" does not. A name ending in a
// slash has no file part and is refused. The file system is not consulted.
bool ScriptParser::isSafeScreenshotName(std::string_view file) {
    if (file.empty() || file.find('\0') != std::string_view::npos) {
        return false;
    }
    for (const auto& part : std::filesystem::path(file)) {
        if (part == "..") {
            return false;
        }
    }
    return std::filesystem::path(file).has_filename();
}

// A quote also ends a bare word, so tap"Big Card" gives the two words tap and Big Card. There is
// no escape for a quote inside quotes, and "" gives an empty word.
Result<std::vector<std::string>> ScriptParser::tokenize(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
        } else if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                return Error{"unclosed quote"};
            }
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            // The character at i is neither a separator nor a quote here, so the word has at least
            // one character and the loop moves on.
            const std::size_t end = line.find_first_of(" \t\r\"", i);
            words.emplace_back(line.substr(i, end == std::string_view::npos ? end : end - i));
            i = end == std::string_view::npos ? line.size() : end;
        }
    }
    return words;
}

// Needs at least one word; parse() ensures it by skipping lines with nothing but blanks.
Result<ScriptCommand> ScriptParser::command(const std::vector<std::string>& words) {
    const auto shape = shapes().find(words[0]);
    if (shape == shapes().end()) {
        return Error{"unknown command " + shown(words[0])};
    }
    if (words.size() != shape->second.arguments + 1) {
        return Error{std::string("expected ") + shape->second.usage};
    }
    ScriptCommand c;
    c.kind = shape->second.kind;
    if (Status s = readArguments(c, words); !s) {
        return Error{s.message()};
    }
    return c;
}

std::string ScriptParser::shown(std::string_view text) {
    if (text.size() <= kMaxEchoBytes) {
        return "\"" + std::string(text) + "\"";
    }
    std::size_t cut = kMaxEchoBytes;
    // text[cut] is the first byte left out. If it continues a UTF-8 character, the cut would split
    // that character, so it moves back to the lead byte: a three-byte character at bytes 63 to 65
    // leaves 63 bytes shown.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U) {
        --cut;  // a code point boundary
    }
    return "\"" + std::string(text.substr(0, cut)) + "...\" (" + std::to_string(text.size()) +
           " bytes)";
}

Result<std::vector<ScriptCommand>> ScriptParser::parse(std::string_view script) {
    if (script.size() > kMaxScriptBytes) {
        return Error{"script: " + std::to_string(script.size()) + " bytes, more than the " +
                     std::to_string(kMaxScriptBytes) + " a script may hold"};
    }
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    // A text that ends in a newline gets one more round with an empty line, which is skipped.
    // Without a final newline, start ends one past the size and the loop stops.
    for (std::size_t start = 0; start <= script.size();) {
        const std::size_t newline = script.find('\n', start);
        const std::size_t end = newline == std::string_view::npos ? script.size() : newline;
        std::string_view line = script.substr(start, end - start);
        start = end + 1;
        // Counted before any skip, so that the numbers match the lines of the file.
        ++lineNumber;
        if (line.size() > kMaxLineBytes) {
            return Error{"script:" + std::to_string(lineNumber) + ": a line of " +
                         std::to_string(line.size()) + " bytes, more than the " +
                         std::to_string(kMaxLineBytes) + " a line may hold"};
        }
        const std::size_t first = line.find_first_not_of(" \t\r");
        // A # opens a comment only as the first visible character; later in a line it belongs to a
        // word.
        if (first == std::string_view::npos || line[first] == '#') {
            continue;
        }
        auto words = tokenize(line);
        Result<ScriptCommand> parsed =
            words ? command(*words) : Result<ScriptCommand>(Error{words.error().message});
        if (!parsed) {
            return Error{"script:" + std::to_string(lineNumber) + ": " + parsed.error().message};
        }
        parsed->line = lineNumber;
        // Tested before the command is added, so exactly kMaxCommands are accepted and the next
        // one fails.
        if (commands.size() == kMaxCommands) {
            return Error{"script:" + std::to_string(lineNumber) + ": more than " +
                         std::to_string(kMaxCommands) + " commands"};
        }
        commands.push_back(std::move(parsed).value());
    }
    return commands;
}

}  // namespace platform
