#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace platform {

// The user's wall-clock time of a moment. The desktop asks the C library (the system's time
// zone); the browser build asks the page, since wasm32-wasi has no time zone data.
class LocalTime {
public:
    static bool of(std::time_t seconds, std::tm& out);
    // The moment's date and time as the page's locale writes them, in the browser, which has no
    // C++ locales but the user's own; none on the desktop, where the global C++ locale has the
    // user's forms.
    static std::optional<std::string> localeText(std::time_t seconds);
};

}  // namespace platform
