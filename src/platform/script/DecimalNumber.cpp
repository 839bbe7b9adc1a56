/*
 * Reads a whole word as a double with strtod, after turning away spellings that strtod would
 * accept, such as a leading plus, blanks and hexadecimal.
 */
#include "platform/script/DecimalNumber.h"

#include <cstdlib>
#include <string>

namespace platform {

std::optional<double> DecimalNumber::parse(std::string_view word) {
    std::string_view digits = word.starts_with('-') ? word.substr(1) : word;
    if (digits.empty() || digits.front() == '+' || digits.front() == '-' || digits.front() == ' ' ||
        digits.starts_with("0x") || digits.starts_with("0X")) {
        return std::nullopt;
    }
    for (const char c : digits) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
            return std::nullopt;
        }
    }
    // The C locale stays "C" in this app, so strtod reads a decimal point.
    const std::string text(word);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "12px" ends early and is refused,
    // while "1e5" passes.
    if (end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace platform
