/*
 * Converts moments with the C library's localtime_r and has no locale text to give.
 */
#include "platform/io/LocalTime.h"

namespace platform {

bool LocalTime::of(std::time_t seconds, std::tm& out) {
    return localtime_r(&seconds, &out) != nullptr;
}

std::optional<std::string> LocalTime::localeText(std::time_t) {
    return std::nullopt;
}

}  // namespace platform
