/*
 * Turns the command line into an AppOptions and finds the content folder from it. CLI11 stores
 * most options straight into the caller's struct, but size and density arrive as text and go
 * through parseSize and parseDpi, whose refusals are rethrown as CLI11 errors so that one catch
 * turns every parse error into an exit code. resolvedContentDir reads what parse stored, so it is
 * called afterwards.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include "tools/CommandLine.h"

#include <charconv>
#include <system_error>

namespace exam {
namespace {

bool parseSide(std::string_view text, int& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character it cannot use, so ptr must reach the end: "960px" is
    // refused, and so is the "2x3" left over from "1x2x3". An overflow shows in ec.
    return ec == std::errc{} && ptr == text.data() + text.size() && out >= 1 &&
           out <= AppOptions::kMaxSide;
}

}  // namespace

platform::Result<AppOptions::Size> AppOptions::parseSize(std::string_view text) {
    const std::size_t x = text.find('x');
    Size size;
    // The npos test comes first because without an x there is no second half to cut. "540x960"
    // splits at index 3 into 540 and 960.
    if (x == std::string_view::npos || !parseSide(text.substr(0, x), size.width) ||
        !parseSide(text.substr(x + 1), size.height)) {
        return platform::Error{"--size: expected WIDTHxHEIGHT in pixels, each from 1 to " +
                               std::to_string(kMaxSide) + ", not \"" + std::string(text) + "\""};
    }
    return size;
}

platform::Result<float> AppOptions::parseDpi(std::string_view text) {
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The bounds are written as negated comparisons so that "nan", which from_chars accepts, fails
    // them too.
    if (ec != std::errc{} || ptr != text.data() + text.size() || !(value >= kMinDpi) ||
        !(value <= kMaxDpi)) {
        return platform::Error{"--dpi: expected the screen's density in dots per inch, from " +
                               std::to_string(static_cast<int>(kMinDpi)) + " to " +
                               std::to_string(static_cast<int>(kMaxDpi)) +
                               " (a phone's, e.g. 420), not \"" + std::string(text) + "\""};
    }
    return static_cast<float>(value);
}

std::optional<int> AppOptions::parse(int argc, const char* const* argv, AppOptions& options) {
    CLI::App app{"Practise for the exam: practice attempts, timed mock exams, review", "exam-app"};
    std::string size;
    std::string dpi;
    app.add_option("--content", options.contentDir,
                   "exam package folder (default ./content, else the installed one)");
    app.add_option("--data-dir", options.dataDir, "folder of saved attempts (default: per user)");
    app.add_flag("--headless", options.headless, "run without a window (scripts, screenshots)");
    app.add_option("--size", size,
                   "screen size in pixels, WIDTHxHEIGHT (default 540x960; headless 1080x1920)");
    app.add_option("--dpi", dpi,
                   "screen density in dots per inch as a phone's (420: 2.625 px per dp; "
                   "default the display's; headless 420)");
    app.add_option("--screen", options.screen, "the screen to open")->capture_default_str();
    app.add_option("--script", options.script, "run script to play (docs/script-format.md)");
    app.add_option("--screenshot-dir", options.screenshotDir,
                   "folder for the screenshots of a script")
        ->capture_default_str();
    app.add_option("--font", options.fontFile, "UI font file (default: DejaVu Sans)");
    app.add_option("--seed", options.seed,
                   "seed of the mock exams' draw, so that a scripted run is repeatable");
    app.set_version_flag("--version", std::string("exam-app ") + programVersion());
    try {
        app.parse(argc, argv);
        // Empty means the option was not given; width and height then stay 0 and the backend's
        // default holds.
        if (!size.empty()) {
            const auto parsed = parseSize(size);
            if (!parsed) {
                throw CLI::ValidationError(parsed.error().message);
            }
            options.width = parsed->width;
            options.height = parsed->height;
        }
        if (!dpi.empty()) {
            const auto parsed = parseDpi(dpi);
            if (!parsed) {
                throw CLI::ValidationError(parsed.error().message);
            }
            options.density = *parsed;
        }
    } catch (const CLI::ParseError& e) {
        // Help and version requests land here as well, since CLI11 throws them as ParseError.
        // Options stored before the error stay in the struct.
        return parseErrorExit(app, e, "exam-app");
    }
    return std::nullopt;
}

std::filesystem::path AppOptions::resolvedContentDir() const {
    if (!contentDir.empty()) {
        // Returned unchecked, so a mistyped folder is reported by the caller rather than silently
        // replaced by another one.
        return contentDir;
    }
    std::error_code ec;
    if (std::filesystem::is_directory("content", ec)) {
        return "content";
    }
    // An installed tree keeps the content beside the binary's folder, wherever it was put.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Two parents up from the binary: /opt/exam/bin/exam-app gives
        // /opt/exam/share/exam-practice/content.
        const auto besideBinary =
            exe.parent_path().parent_path() / "share" / "exam-practice" / "content";
        if (std::filesystem::is_directory(besideBinary, ec)) {
            return besideBinary;
        }
    }
    // The path fixed at build time is the last resort, and it may not exist.
    return EXAM_INSTALLED_CONTENT_DIR;
}

}  // namespace exam
