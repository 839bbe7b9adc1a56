/*
 * Turns the command line into AppOptions with CLI11 and picks the content folder. Options are
 * bound straight to the struct's fields, except --size, which is taken as text and checked by
 * parseSize once CLI11 has finished. resolvedContentDir belongs after parse, since it starts from
 * the contentDir filled there.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include "tools/CommandLine.h"

#include <charconv>
#include <system_error>

namespace exam {
namespace {

// from_chars stops at the first character that is no digit, so the pointer check refuses "540px",
// and a number too large for int sets ec. Zero and 8193 fail the range test.
bool parseSide(std::string_view text, int& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && ptr == text.data() + text.size() && out >= 1 &&
           out <= AppOptions::kMaxSide;
}

}  // namespace

platform::Result<AppOptions::Size> AppOptions::parseSize(std::string_view text) {
    // Splits at the first x: "540x960" gives 540 and 960, while "1x2x3" leaves "2x3" for the
    // height, which parseSide refuses.
    const std::size_t x = text.find('x');
    Size size;
    if (x == std::string_view::npos || !parseSide(text.substr(0, x), size.width) ||
        !parseSide(text.substr(x + 1), size.height)) {
        return platform::Error{"--size: expected WIDTHxHEIGHT in pixels, each from 1 to " +
                               std::to_string(kMaxSide) + ", not \"" + std::string(text) + "\""};
    }
    return size;
}

std::optional<int> AppOptions::parse(int argc, const char* const* argv, AppOptions& options) {
    CLI::App app{"Practise for the exam: practice attempts, timed mock exams, review", "exam-app"};
    std::string size;
    app.add_option("--content", options.contentDir,
                   "exam package folder (default ./content, else the installed one)");
    app.add_option("--data-dir", options.dataDir, "folder of saved attempts (default: per user)");
    app.add_flag("--headless", options.headless, "run without a window (scripts, screenshots)");
    app.add_option("--size", size, "screen size in pixels, WIDTHxHEIGHT (default 540x960)");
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
        // Without --size, width and height stay 0, which leaves the backend's default in force.
        if (!size.empty()) {
            const auto parsed = parseSize(size);
            if (!parsed) {
                // ValidationError derives from ParseError, so a bad size takes the same exit path
                // as CLI11's own errors.
                throw CLI::ValidationError(parsed.error().message);
            }
            options.width = parsed->width;
            options.height = parsed->height;
        }
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive here as well, because CLI11 reports them as exceptions.
        return parseErrorExit(app, e, "exam-app");
    }
    return std::nullopt;
}

std::filesystem::path AppOptions::resolvedContentDir() const {
    if (!contentDir.empty()) {
        return contentDir;
    }
    std::error_code ec;
    if (std::filesystem::is_directory("content", ec)) {
        return "content";
    }
    // An installed tree keeps the content beside the binary's folder, wherever it was put.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Where the link cannot be read, the search goes on to the built-in path.
    if (!ec) {
        // Going up twice drops the file name and its folder: /opt/exam/bin/exam-app leads to
        // /opt/exam/share/exam-practice/content.
        const auto besideBinary =
            exe.parent_path().parent_path() / "share" / "exam-practice" / "content";
        if (std::filesystem::is_directory(besideBinary, ec)) {
            return besideBinary;
        }
    }
    // Returned without a check that it exists; runApp tests the folder before using it.
    return EXAM_INSTALLED_CONTENT_DIR;
}

}  // namespace exam
