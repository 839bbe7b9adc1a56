#pragma once

#include <string>
#include <string_view>

#include "platform/io/LogLevel.h"

namespace platform {

// Where the log's console lines go; each target builds its own LogConsole source file.
class LogConsole {
public:
    struct Options {
        bool enabled = true;
        bool toStderr = false;       // every line to stderr, not only warnings and errors
        std::string pattern = "%v";  // "%v" is the bare line
    };

    static void configure(const Options& options);
    static void write(LogLevel level, std::string_view line);
};

}  // namespace platform
