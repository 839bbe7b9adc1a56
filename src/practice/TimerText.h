#pragma once

#include <string>

namespace exam {

// The exam clock text H:MM:SS of the seconds left, each part truncated toward zero in single
// precision (4:00:00, 0:59:59 for 3599.9). Nothing left, or no finite time, gives the empty text.
class TimerText {
public:
    static std::string text(float secondsLeft);
};

}  // namespace exam
