#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Result.h"
#include "platform/script/ScriptCommand.h"

namespace platform {

// Reads a run script: one command a line, "#" comments and blank lines skipped, arguments
// separated by spaces, "double quotes" around a name that holds spaces. The first bad line
// gives "script:LINE: reason".
class ScriptParser {
public:
    static constexpr double kMaxWaitSeconds = 3600.0;
    static constexpr int kMaxFrames = 1000000;
    static constexpr float kMaxPixels = 100000.0f;
    static constexpr int kMaxScreenSide = 8192;  // resize W H, in pixels
    // A script is a short list of steps; these keep a runaway file from taking the memory.
    static constexpr std::size_t kMaxScriptBytes = 4U << 20;
    static constexpr std::size_t kMaxLineBytes = 4096;
    static constexpr std::size_t kMaxCommands = 100000;
    // Names and words longer than this are echoed cut, with their length.
    static constexpr std::size_t kMaxEchoBytes = 64;

    // The text quoted for a message: whole when short, else its start, "..." and its length.
    static std::string shown(std::string_view text);

    static Result<std::vector<ScriptCommand>> parse(std::string_view script);
    // Whether a screenshot file name stays inside the screenshot folder when relative: no ".."
    // part, no NUL, not empty.
    static bool isSafeScreenshotName(std::string_view file);

private:
    static Result<std::vector<std::string>> tokenize(std::string_view line);
    static Result<ScriptCommand> command(const std::vector<std::string>& words);
};

}  // namespace platform
