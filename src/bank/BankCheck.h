#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class ResourceStore;
}

namespace exam {

// Whether the package's question bank can give a practice at all: refused when the bank is
// missing (or no plain file), empty, split by lone CR line ends, or holds no block for any of
// questions 1..total. Such a bank would open an attempt of blank pages and save it.
class BankCheck {
public:
    // Why the bank cannot be used, naming its file; none when it can.
    static std::optional<std::string> refusal(const platform::ResourceStore& store,
                                              std::string_view examName, std::int32_t total);
    // The same for the bank's text as read.
    static std::optional<std::string> refusalOf(std::string_view text, std::int32_t total);
};

}  // namespace exam
