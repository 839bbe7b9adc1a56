#pragma once

#include <string_view>

#include "platform/io/LogLevel.h"

namespace platform {

// Receives every line of the app's log (a test capture, the console of a target).
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;
};

}  // namespace platform
