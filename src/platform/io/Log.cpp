#include "platform/io/Log.h"

#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace platform {
namespace {

// stdout for the lines below a level; the lines at and above it go elsewhere.
class LevelBelowSink : public spdlog::sinks::stdout_sink_mt {
public:
    explicit LevelBelowSink(spdlog::level::level_enum limit) : limit_(limit) {}
    void log(const spdlog::details::log_msg& msg) override {
        if (msg.level < limit_) {
            spdlog::sinks::stdout_sink_mt::log(msg);
        }
    }

private:
    spdlog::level::level_enum limit_;
};

struct LogState {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> root = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::sinks::sink> console;
    std::shared_ptr<spdlog::sinks::sink> consoleErrors;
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
        for (auto* sink : {&console, &consoleErrors}) {
            if (*sink) {
                root->remove_sink(*sink);
                sink->reset();
            }
        }
        if (!consoleEnabled) {
            return;
        }
        // Diagnostic lines go to stdout; warnings and errors to stderr, unless all go there.
        consoleErrors = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        consoleErrors->set_level(toStderr ? spdlog::level::trace : spdlog::level::warn);
        consoleErrors->set_pattern(pattern);
        root->add_sink(consoleErrors);
        if (!toStderr) {
            console = std::make_shared<LevelBelowSink>(spdlog::level::warn);
            console->set_pattern(pattern);
            root->add_sink(console);
        }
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
