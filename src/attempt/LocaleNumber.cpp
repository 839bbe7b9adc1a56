/*
 * Formats a double with std::to_chars, which ignores the locale, then puts in the locale's decimal
 * separator and an uppercase exponent mark.
 */
#include "attempt/LocaleNumber.h"

#include <array>
#include <charconv>
#include <cmath>
#include <locale>

namespace exam {

std::string LocaleNumber::text(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // The longest result (sign, 15 digits, point, an exponent like e-308) takes 22 characters, so
    // it fits.
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::general, 15)
                         .ptr;
    std::string text(buffer.data(), end);
    const char point = std::use_facet<std::numpunct<char>>(std::locale()).decimal_point();
    for (char& c : text) {
        if (c == '.') {
            c = point;
        } else if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

}  // namespace exam
