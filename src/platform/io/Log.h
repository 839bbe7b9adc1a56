#pragma once

#include <memory>
#include <string_view>

#include <spdlog/logger.h>

namespace platform {

// The one logger of the app. Diagnostic lines go to it verbatim. On the console, info lines go
// to stdout and warnings and errors to stderr; only the message text is printed unless a
// pattern is set.
class Log {
public:
    static spdlog::logger& logger();

    static void info(std::string_view line);
    static void warn(std::string_view line);
    static void error(std::string_view line);

    // Replaces the console sink's pattern ("%v" prints the bare line).
    static void setConsolePattern(const std::string& pattern);
    // Sends every console line to stderr.
    static void useStderr(bool stderrOnly);
    static void setConsoleEnabled(bool enabled);
};

}  // namespace platform
