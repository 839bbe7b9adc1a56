/*
 * Ties a review row to its page by name: one method writes the index, counted from 0, the other
 * reads it back as a page number, counted from 1.
 */
#include "practice/ReviewItemName.h"

#include <charconv>
#include <limits>

#include "bank/TextUtil.h"

namespace exam {

namespace {

constexpr std::string_view kPrefix = "ReviewItem";

}  // namespace

std::string ReviewItemName::of(std::size_t index) {
    return std::string(kPrefix) + std::to_string(index);
}

std::optional<std::int32_t> ReviewItemName::page(std::string_view name) {
    // The prefix is skipped by length, not compared: "ReviewItem4" gives page 5.
    const std::size_t prefixBytes = utf8PrefixBytes(name, kPrefix.size());
    const std::string_view digits = name.substr(prefixBytes);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') {
        return std::nullopt;
    }
    std::int32_t index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The largest index is refused because adding 1 would overflow.
    if (error != std::errc() || end != digits.data() + digits.size() ||
        index == std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return index + 1;
}

}  // namespace exam
