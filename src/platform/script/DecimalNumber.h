#pragma once

#include <optional>
#include <string_view>

namespace platform {

// A decimal number as std::from_chars reads one (no leading "+", space or "0x"), on every
// target: some standard libraries lack from_chars for floating point.
class DecimalNumber {
public:
    static std::optional<double> parse(std::string_view word);
};

}  // namespace platform
