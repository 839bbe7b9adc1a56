#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The lines one to a line, for a failure message that shows them all.
inline std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

}  // namespace testing_support
