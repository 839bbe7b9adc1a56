#include "platform/script/DecimalNumber.h"

#include <charconv>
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
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    // The same in every locale: from_chars never reads the C library's decimal comma.
    double value = 0.0;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
#else
    // The browser build's library has no floating-point from_chars; its C locale is always "C".
    const std::string text(word);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) {
        return std::nullopt;
    }
#endif
    return value;
}

}  // namespace platform
