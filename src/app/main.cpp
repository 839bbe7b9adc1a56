#include <clocale>
#include <cstdio>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <filesystem>
#include <iostream>
#include <locale>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "app/AppBehaviours.h"
#include "app/AppOptions.h"
#include "app/AppSession.h"
#include "app/FailureGuard.h"
#include "config/Settings.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/io/Log.h"
#include "platform/io/ResourceStore.h"
#include "platform/runtime/Runtime.h"
#include "platform/script/RuntimeScriptHost.h"
#include "platform/script/ScriptParser.h"
#include "platform/script/ScriptRunner.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlBackend.h"
#include "practice/GameControl.h"
#include "tools/CommandLine.h"

namespace {

// Pictures and rendered lines of text come and go in blocks of hundreds of kilobytes. glibc's
// allocator raises its mmap threshold each time such a block is freed, after which these blocks
// come from the heap and stay with the process after they are freed, a page turn after another.
// A fixed threshold gives each one back when it is freed.
void returnLargeBlocksToTheSystem() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

constexpr double kWindowFrameSeconds = 1.0 / 60.0;

int fail(const std::string& message) {
    std::cerr << "exam-app: " << message << "\n";
    return 1;
}

struct Chosen {
    std::unique_ptr<platform::Backend> backend;
    double frameSeconds = kWindowFrameSeconds;
};

platform::Result<Chosen> makeBackend(const exam::AppOptions& options,
                                     const std::filesystem::path& content) {
    if (options.headless) {
        platform::HeadlessOptions headless;
        if (options.width > 0) {
            headless.width = options.width;
            headless.height = options.height;
        }
        if (options.density > 0.0f) {
            headless.density = options.density;
        }
        // Real glyphs where a font is found, so that screenshots are readable.
        const auto font = platform::FontLocator::find(options.fontFile, {content / "fonts"});
        headless.text = font ? platform::HeadlessOptions::Text::Font
                             : platform::HeadlessOptions::Text::FixedMetric;
        headless.fontFile = font.value_or(std::filesystem::path());
        headless.quitOnSignals = true;
        auto backend = platform::HeadlessBackend::create(headless);
        if (!backend) {
            return backend.error();
        }
        return Chosen{std::move(backend).value(), headless.frameSeconds};
    }
    platform::SdlWindowOptions window;
    if (options.width > 0) {
        window.width = options.width;
        window.height = options.height;
    }
    window.density = options.density;
    window.fontFile = options.fontFile;
    window.contentDir = content;
    auto backend = platform::SdlBackend::create(window);
    if (!backend) {
        return platform::Error{backend.error().message + "; run with --headless without a display"};
    }
    return Chosen{std::move(backend).value(), kWindowFrameSeconds};
}

// The per-user data folder by the XDG rule: $XDG_DATA_HOME when it is an absolute path (a
// relative one is ignored, as the rule says), else ~/.local/share; then BRAND/EXAM.
std::optional<std::filesystem::path> perUserFolder(const exam::SettingsValues& settings) {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return std::nullopt;
    }
    return base / settings.BrandName / settings.ExamName;
}

// The data folder: --data-dir, else the per-user one (made by the session when missing).
platform::Result<std::filesystem::path> dataDirectory(const exam::AppOptions& options,
                                                      const exam::SettingsValues& settings) {
    if (!options.dataDir.empty()) {
        return options.dataDir;
    }
    auto pref = perUserFolder(settings);
    if (!pref) {
        return platform::Error{"no per-user data folder; name one with --data-dir DIR"};
    }
    return *pref;
}

platform::Result<std::vector<platform::ScriptCommand>> readScript(const exam::AppOptions& options) {
    if (options.script.empty()) {
        return std::vector<platform::ScriptCommand>{};
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(options.script, ec);
    if (!ec && size > platform::ScriptParser::kMaxScriptBytes) {
        return platform::Error{"the script " + options.script.string() + " is " +
                               std::to_string(size) + " bytes, more than the " +
                               std::to_string(platform::ScriptParser::kMaxScriptBytes) +
                               " a script may hold"};
    }
    const auto text = platform::readWholeFile(options.script);
    if (!text) {
        return platform::Error{"cannot read the script " + options.script.string()};
    }
    return platform::ScriptParser::parse(*text);
}

// Numbers and dates shown to the user take the forms of the user's locale. Only the C++ locale
// changes (numeric and time facets): the C locale stays "C", so no parsing or formatting below
// the UI starts writing decimal commas. A named global locale also sets the C library's locale
// (std::locale::global calls setlocale), so it is put back at once.
void useTheUsersLocale() {
    try {
        std::locale::global(std::locale(std::locale::classic(), std::locale(""),
                                        std::locale::numeric | std::locale::time));
    } catch (const std::runtime_error&) {
        // An unknown or missing locale in the environment: keep the classic one.
    }
    std::setlocale(LC_ALL, "C");
}

// A quit whose last save failed has lost answers: it says so and exits non-zero.
int quitStatus() {
    if (const auto& unsaved = exam::GameControl::unsavedAtQuit()) {
        return fail("quit without saving the latest answers: " + *unsaved);
    }
    return 0;
}

// Why the session did not open, on stderr and, in a window, on screen too: an app started from a
// desktop's menu has no terminal to read (a second app on the same folder, most often).
int refuse(platform::Backend& backend, const platform::Status& refused) {
    if (auto* window = dynamic_cast<platform::SdlBackend*>(&backend)) {
        window->showError(refused.message());
    }
    return fail(refused.message());
}

int runApp(int argc, char** argv) {
    useTheUsersLocale();
    platform::Log::setConsolePattern("%v");
    exam::AppOptions options;
    if (const auto exitCode = exam::AppOptions::parse(argc, argv, options)) {
        return *exitCode;
    }
    const std::filesystem::path content = options.resolvedContentDir();
    if (std::error_code ec; !std::filesystem::is_directory(content, ec)) {
        return fail("no content folder at " + content.string());
    }
    // Everything that can be refused is checked before anything is written.
    const auto settings = exam::AppSession::checkPackage(content);
    if (!settings) {
        return fail(settings.error().message);
    }
    const auto script = readScript(options);
    if (!script) {
        return fail(script.error().message);
    }
    auto chosen = makeBackend(options, content);
    if (!chosen) {
        return fail(chosen.error().message);
    }
    const auto dataDir = dataDirectory(options, *settings);
    if (!dataDir) {
        return fail(dataDir.error().message);
    }
    exam::AppSession session;
    exam::AppSession::Setup setup;
    setup.contentDir = content;
    setup.dataDir = *dataDir;
    setup.drawSeed = options.seed;
    setup.registerBehaviours = exam::registerAppBehaviours;
    setup.firstScreen = options.screen;
    if (const platform::Status opened = session.open(*chosen->backend, *settings, setup); !opened) {
        return refuse(*chosen->backend, opened);
    }
    platform::Runtime& runtime = session.runtime();
    if (!options.script.empty()) {
        platform::RuntimeScriptHost host(runtime, chosen->frameSeconds);
        platform::ScriptRunner runner(host, options.screenshotDir);
        return exam::FailureGuard::run(
            [&] {
                const platform::Status played = runner.run(*script);
                runtime.requestQuit();  // the end of a script ends the app, saving as a quit does
                if (!played) {
                    std::cerr << played.message() << "\n";
                    return 1;
                }
                return quitStatus();
            },
            exam::FailureGuard::saveRunningAttempt);
    }
    return exam::FailureGuard::run(
        [&] {
            if (options.headless) {
                runtime.runFrame();  // without a script a headless run shows the screen opens
                runtime.requestQuit();
                return 0;
            }
            // Idle, the loop sleeps until input, the next due step or the exam clock's next second.
            while (true) {
                runtime.runFrame();
                if (runtime.quitRequested()) {
                    return quitStatus();
                }
                chosen->backend->waitForEvents(runtime.idleSeconds());
            }
        },
        exam::FailureGuard::saveRunningAttempt);
}

}  // namespace

int main(int argc, char** argv) {
    returnLargeBlocksToTheSystem();
    // A run whose log or report cannot be written to stdout has not done its job.
    return exam::checkedExit(exam::FailureGuard::run([argc, argv] { return runApp(argc, argv); }),
                             "exam-app");
}
