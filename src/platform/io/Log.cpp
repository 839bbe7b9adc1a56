#include "platform/io/Log.h"

#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace platform {
namespace {

struct LogState {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> root = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::sinks::sink> console;
    std::shared_ptr<spdlog::logger> logger;
    bool consoleEnabled = true;
    bool toStderr = false;
    std::string pattern = "%v";

    LogState() {
        logger = std::make_shared<spdlog::logger>("exam", root);
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::warn);
        resetConsole();
    }

    void resetConsole() {
        if (console) {
            root->remove_sink(console);
            console.reset();
        }
        if (!consoleEnabled) {
            return;
        }
        if (toStderr) {
            console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        } else {
            console = std::make_shared<spdlog::sinks::stdout_sink_mt>();
        }
        console->set_pattern(pattern);
        root->add_sink(console);
    }
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

spdlog::logger& Log::logger() { return *state().logger; }

void Log::info(std::string_view line) { logger().info("{}", line); }
void Log::warn(std::string_view line) { logger().warn("{}", line); }
void Log::error(std::string_view line) { logger().error("{}", line); }

void Log::setConsolePattern(const std::string& pattern) {
    state().pattern = pattern;
    state().resetConsole();
}

void Log::useStderr(bool stderrOnly) {
    state().toStderr = stderrOnly;
    state().resetConsole();
}

void Log::setConsoleEnabled(bool enabled) {
    state().consoleEnabled = enabled;
    state().resetConsole();
}

}  // namespace platform
