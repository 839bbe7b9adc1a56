/*
 * Pins the two-way mapping between review item names and pages, where names count from zero and
 * pages from one, and where reading accepts only the exact prefix followed by digits.
 */
#include "practice/ReviewItemName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace exam {
namespace {

TEST(ReviewItemName, NamesCountFromZero) {
    EXPECT_EQ(ReviewItemName::of(0), "ReviewItem0");
    EXPECT_EQ(ReviewItemName::of(174), "ReviewItem174");
}

TEST(ReviewItemName, NameGivesItsPage) {
    // Leading zeros are accepted, so "007" gives 7 + 1 = 8. Index 2147483646 gives page
    // 2147483647, the largest std::int32_t.
    const std::vector<std::pair<std::string, std::optional<std::int32_t>>> cases = {
        {"ReviewItem0", 1},
        {"ReviewItem174", 175},
        {"ReviewItem007", 8},
        {"ReviewItem2147483646", 2147483647},
        {"ReviewItem2147483647", std::nullopt},  // page would not fit
        {"ReviewItem99999999999", std::nullopt},
        {"ReviewItem", std::nullopt},
        {"Review", std::nullopt},
        {"", std::nullopt},
        {"ReviewItemX", std::nullopt},
        {"ReviewItem-1", std::nullopt},
        {"ReviewItem+1", std::nullopt},
        {"ReviewItem1x", std::nullopt},
        {"ReviewItem 1", std::nullopt},
        {"ReviewItem(Clone)", std::nullopt},
    };
    for (const auto& [name, page] : cases) {
        EXPECT_EQ(ReviewItemName::page(name), page) << name;
    }
}

}  // namespace
}  // namespace exam
