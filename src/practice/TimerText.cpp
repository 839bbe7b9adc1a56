#include "practice/TimerText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace exam {

namespace {

// A whole float in decimal; the hours of a huge time do not fit any integer type.
std::string wholeText(float value) {
    std::array<char, 64> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                   static_cast<double>(value), std::chars_format::fixed, 0)
                         .ptr;
    return std::string(buffer.data(), end);
}

std::string twoDigitPart(float value) {
    const int whole = static_cast<int>(std::trunc(value));
    return (whole > 9 ? ":" : ":0") + std::to_string(whole);
}

}  // namespace

std::string TimerText::text(float secondsLeft) {
    if (!(secondsLeft > 0.0f) || !std::isfinite(secondsLeft)) {
        return "";
    }
    const float hours = std::trunc(secondsLeft / 3600.0f);
    const float minutes = std::fmod(secondsLeft, 3600.0f) / 60.0f;
    const float seconds = std::fmod(secondsLeft, 60.0f);
    return wholeText(hours) + twoDigitPart(minutes) + twoDigitPart(seconds);
}

}  // namespace exam
