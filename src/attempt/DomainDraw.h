#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "config/ExamDomain.h"

namespace exam {

// The pages of a new exam drawn by domain: the bank questions outside every domain give their
// part of the bank (ExamDomainReader::outsideQuota), each domain its share of the rest
// (largest remainder rounding), each drawn uniformly and without repetition; the pages then
// come in a random order, so that no domain stands in one block.
class DomainDraw {
public:
    static std::vector<std::int32_t> draw(std::int32_t count, std::int32_t totalQuestions,
                                          const std::vector<ExamDomain>& domains,
                                          std::mt19937& random);
    // A bank that holds nothing outside the domains.
    static std::vector<std::int32_t> draw(std::int32_t count,
                                          const std::vector<ExamDomain>& domains,
                                          std::mt19937& random) {
        return draw(count, 0, domains, random);
    }
};

}  // namespace exam
