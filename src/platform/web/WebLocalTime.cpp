#include "platform/io/LocalTime.h"
#include "platform/web/WebHost.h"

namespace platform {

// UTC shifted by the page's offset for that moment (daylight saving included).
bool LocalTime::of(std::time_t seconds, std::tm& out) {
    const double offset = webUtcOffsetSeconds(static_cast<double>(seconds));
    const std::time_t shifted = seconds + static_cast<std::time_t>(offset);
    return gmtime_r(&shifted, &out) != nullptr;
}

}  // namespace platform
