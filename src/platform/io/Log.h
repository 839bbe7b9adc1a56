#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/io/LogLevel.h"
#include "platform/io/LogSink.h"

namespace platform {

// The one logger of the app. Diagnostic lines go to it verbatim. On the console, info lines go
// to stdout and warnings and errors to stderr; only the message text is printed unless a
// pattern is set.
class Log {
public:
    static void info(std::string_view line);
    static void warn(std::string_view line);
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);

    // Replaces the console sink's pattern ("%v" prints the bare line).
    static void setConsolePattern(const std::string& pattern);
    // Sends every console line to stderr.
    static void useStderr(bool stderrOnly);
    static void setConsoleEnabled(bool enabled);

    // Further receivers of every line, besides the console.
    static void addSink(std::shared_ptr<LogSink> sink);
    static void removeSink(const LogSink* sink);
};

}  // namespace platform
