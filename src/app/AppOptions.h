#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/Result.h"

namespace exam {

// The exam-app command line.
struct AppOptions {
    std::filesystem::path contentDir;  // empty: ./content, else the installed share folder
    std::filesystem::path dataDir;     // empty: SDL's preference path
    bool headless = false;
    int width = 0;  // 0: the backend's default (a 540x960 window, 1080x1920 headless)
    int height = 0;
    float density = 0.0f;  // --dpi: dots per inch as a phone counts them; 0: the backend's
    std::string screen = "start";
    std::filesystem::path script;
    std::filesystem::path screenshotDir = ".";
    std::filesystem::path fontFile;
    std::optional<std::uint32_t> seed;  // the exam draw's seed; none: a fresh one each run

    struct Size {
        int width = 0;
        int height = 0;
    };
    static constexpr int kMaxSide = 8192;
    static constexpr float kMinDpi = 60.0f;
    static constexpr float kMaxDpi = 1000.0f;

    // Fills options from argv. Returns the exit code when the program should stop here (help
    // and --version: 0; a bad command line: 2, with its message and the usage line printed),
    // none to go on.
    static std::optional<int> parse(int argc, const char* const* argv, AppOptions& options);
    // "WxH" with both from 1 to kMaxSide.
    static platform::Result<Size> parseSize(std::string_view text);
    // A density from kMinDpi to kMaxDpi.
    static platform::Result<float> parseDpi(std::string_view text);
    // The content folder to use: the option, else ./content, else the installed one.
    std::filesystem::path resolvedContentDir() const;
};

}  // namespace exam
