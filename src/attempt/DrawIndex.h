#pragma once

#include <cstddef>
#include <random>

namespace exam {

// A uniform index for the page draws, made from the engine's raw 32-bit output by rejection.
// The standard distributions are free to differ between standard libraries; this is the same
// everywhere, so a seed draws the same exam in every build (the desktop's and the browser's).
class DrawIndex {
public:
    // An index in [0, bound); 0 when bound is 0 or 1. bound may not exceed 2^32.
    static std::size_t below(std::mt19937& random, std::size_t bound);
};

}  // namespace exam
