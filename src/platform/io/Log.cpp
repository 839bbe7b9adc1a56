/*
 * Hands each line first to the console and then to the registered sinks, in the order they were
 * added. The sink list and the console options share one function-local static, built on first
 * use. Each console setter changes one option and passes the whole set on, so the other settings
 * survive.
 */
#include "platform/io/Log.h"

#include <algorithm>
#include <vector>

#include "platform/io/LogConsole.h"

namespace platform {
namespace {

struct LogState {
    LogConsole::Options console;
    std::vector<std::shared_ptr<LogSink>> sinks;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::info(std::string_view line) {
    write(LogLevel::Info, line);
}
void Log::warn(std::string_view line) {
    write(LogLevel::Warn, line);
}
void Log::error(std::string_view line) {
    write(LogLevel::Error, line);
}

void Log::write(LogLevel level, std::string_view line) {
    LogConsole::write(level, line);
    // A sink may remove itself while it runs; walk a copy.
    auto sinks = state().sinks;
    // The copied shared_ptrs also keep a sink alive until the loop ends when it is removed
    // meanwhile.
    for (const auto& sink : sinks) {
        sink->write(level, line);
    }
}

void Log::setConsolePattern(const std::string& pattern) {
    state().console.pattern = pattern;
    LogConsole::configure(state().console);
}

void Log::useStderr(bool stderrOnly) {
    state().console.toStderr = stderrOnly;
    LogConsole::configure(state().console);
}

void Log::setConsoleEnabled(bool enabled) {
    state().console.enabled = enabled;
    LogConsole::configure(state().console);
}

void Log::addSink(std::shared_ptr<LogSink> sink) {
    // Duplicates are kept: a sink added twice gets each line twice, and removeSink drops both
    // entries.
    state().sinks.push_back(std::move(sink));
}

void Log::removeSink(const LogSink* sink) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [sink](const auto& s) { return s.get() == sink; });
}

}  // namespace platform
