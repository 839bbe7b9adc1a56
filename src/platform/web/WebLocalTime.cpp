#include "platform/io/LocalTime.h"

#include <array>
#include <cstddef>

#include "platform/web/WebHost.h"

namespace platform {

// UTC shifted by the page's offset for that moment (daylight saving included).
bool LocalTime::of(std::time_t seconds, std::tm& out) {
    const double offset = webUtcOffsetSeconds(static_cast<double>(seconds));
    const std::time_t shifted = seconds + static_cast<std::time_t>(offset);
    return gmtime_r(&shifted, &out) != nullptr;
}

std::optional<std::string> LocalTime::localeText(std::time_t seconds) {
    std::array<char, 128> text{};
    const int size = webLocalTimeText(static_cast<double>(seconds), text.data(), text.size());
    if (size <= 0 || static_cast<std::size_t>(size) > text.size()) {
        return std::nullopt;  // the page could not say: the classic forms stand in
    }
    return std::string(text.data(), static_cast<std::size_t>(size));
}

}  // namespace platform
