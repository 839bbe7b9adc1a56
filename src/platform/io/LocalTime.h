#pragma once

#include <ctime>

namespace platform {

// The user's wall-clock time of a moment. The desktop asks the C library (the system's time
// zone); the browser build asks the page, since wasm32-wasi has no time zone data.
class LocalTime {
public:
    static bool of(std::time_t seconds, std::tm& out);
};

}  // namespace platform
