#include <cstdio>

#include "platform/io/LogConsole.h"

namespace platform {
namespace {

LogConsole::Options& options() {
    static LogConsole::Options o;
    return o;
}

}  // namespace

void LogConsole::configure(const Options& o) {
    options() = o;
}

// The page's console: the host prints what WASI's stdout and stderr receive.
void LogConsole::write(LogLevel level, std::string_view line) {
    if (!options().enabled) {
        return;
    }
    std::FILE* to = options().toStderr || level != LogLevel::Info ? stderr : stdout;
    std::fwrite(line.data(), 1, line.size(), to);
    std::fputc('\n', to);
    std::fflush(to);
}

}  // namespace platform
