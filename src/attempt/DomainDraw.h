#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "config/ExamDomain.h"

namespace exam {

// The pages of a new exam drawn by domain: each domain gives its share of the exam's questions
// (largest remainder rounding), drawn uniformly and without repetition from its range; the
// pages then come in a random order, so that no domain stands in one block.
class DomainDraw {
public:
    static std::vector<std::int32_t> draw(std::int32_t count,
                                          const std::vector<ExamDomain>& domains,
                                          std::mt19937& random);
};

}  // namespace exam
