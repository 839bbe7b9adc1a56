#pragma once

#include <string>

namespace exam {

// Numbers as the user reads them: the general form with at most 15 significant digits, no
// trailing zeros, no digit grouping, and the decimal separator of the global C++ locale
// (60.57, 100, 0; 60,57 under a locale that writes a comma).
class LocaleNumber {
public:
    static std::string text(double value);
};

}  // namespace exam
