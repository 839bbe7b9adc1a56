#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace exam {

// The names of the review items: "ReviewItem" + i for the item of page i + 1.
class ReviewItemName {
public:
    static std::string of(std::size_t index);
    // The page a review item opens: the name without its first 10 characters, read as the
    // decimal index i, gives page i + 1. A name that does not read so, or whose page would not
    // fit a 32-bit integer, gives none.
    static std::optional<std::int32_t> page(std::string_view name);
};

}  // namespace exam
