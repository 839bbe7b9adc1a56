#pragma once

#include <cstdint>
#include <string>

#include "bank/BankHeaderIndex.h"

namespace exam {

// How many of the configured bank questions 1..total the bank has a block for; a question
// without one shows a blank page.
class BankCoverage {
public:
    static std::int32_t missingBlocks(const BankHeaderIndex& index, std::int32_t total);
    // "TotalQuestionsPro is T, but the bank has no block for M of them (the first is question
    // N); their pages are blank", or empty when every question has its block.
    static std::string shortfall(const BankHeaderIndex& index, std::int32_t total);
};

}  // namespace exam
