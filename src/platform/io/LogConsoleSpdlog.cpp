/*
 * Writes the console lines through one spdlog logger whose only direct sink is a distributor.
 * Configuring swaps the sinks behind that distributor, so the logger itself stays the same. By
 * default a stderr sink takes warnings and errors and a stdout sink takes what is below, so a line
 * is printed once.
 */
#include <memory>

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "platform/io/LogConsole.h"

namespace platform {
namespace {

// stdout for the lines below a level; the lines at and above it go elsewhere.
class LevelBelowSink : public spdlog::sinks::stdout_sink_mt {
public:
    explicit LevelBelowSink(spdlog::level::level_enum limit) : limit_(limit) {}
    // A sink's own level is only a lower bound, so the upper bound has to be tested here.
    void log(const spdlog::details::log_msg& msg) override {
        if (msg.level < limit_) {
            spdlog::sinks::stdout_sink_mt::log(msg);
        }
    }

private:
    spdlog::level::level_enum limit_;
};

struct ConsoleState {
    std::shared_ptr<spdlog::sinks::dist_sink_mt> root =
        std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::logger> logger;

    ConsoleState() {
        logger = std::make_shared<spdlog::logger>("exam", root);
        logger->set_level(spdlog::level::trace);
        logger->flush_on(spdlog::level::warn);
        configure(LogConsole::Options{});
    }

    void configure(const LogConsole::Options& options) {
        // Starting from no sinks makes a repeated call replace the old ones instead of printing
        // lines twice. When the console is disabled the list stays empty and lines go nowhere.
        root->set_sinks({});
        if (!options.enabled) {
            return;
        }
        // Diagnostic lines go to stdout; warnings and errors to stderr, unless all go there.
        auto errors = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        // With toStderr the limit drops to trace, so info lines pass here too, and the stdout sink
        // is left out.
        errors->set_level(options.toStderr ? spdlog::level::trace : spdlog::level::warn);
        errors->set_pattern(options.pattern);
        root->add_sink(errors);
        if (!options.toStderr) {
            auto console = std::make_shared<LevelBelowSink>(spdlog::level::warn);
            console->set_pattern(options.pattern);
            root->add_sink(console);
        }
    }
};

ConsoleState& state() {
    static ConsoleState s;
    return s;
}

spdlog::level::level_enum toSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warn:
            return spdlog::level::warn;
        case LogLevel::Error:
            break;
    }
    return spdlog::level::err;
}

}  // namespace

void LogConsole::configure(const Options& options) {
    state().configure(options);
}

void LogConsole::write(LogLevel level, std::string_view line) {
    // The line is an argument, not the format string, so braces in it print as they are.
    state().logger->log(toSpdlog(level), "{}", line);
}

}  // namespace platform
