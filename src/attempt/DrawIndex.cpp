/*
 * Maps raw engine output to an index by remainder, redrawing values that would favour the low
 * indexes.
 */
#include "attempt/DrawIndex.h"

#include <cstdint>

namespace exam {

std::size_t DrawIndex::below(std::mt19937& random, std::size_t bound) {
    if (bound <= 1) {
        return 0;
    }
    constexpr std::uint64_t kRange = std::uint64_t{1} << 32U;
    const auto n = static_cast<std::uint64_t>(bound);
    // For n = 10 the limit is 4294967290, and the six values from there up are redrawn. A bound
    // above 2^32 would make the limit 0 and the loop endless.
    const std::uint64_t limit = kRange - kRange % n;  // whole rounds of n below it
    std::uint64_t value = 0;
    do {
        value = static_cast<std::uint64_t>(random());
    } while (value >= limit);
    return static_cast<std::size_t>(value % n);
}

}  // namespace exam
