/*
 * Compares the configured question total with the headers found in the bank and words a warning
 * about the gap. With a total of 5 and no blocks for 2 and 4, it reports 2 missing, the first
 * being question 2.
 */
#include "bank/BankCoverage.h"

namespace exam {

std::int32_t BankCoverage::missingBlocks(const BankHeaderIndex& index, std::int32_t total) {
    std::int32_t missing = 0;
    for (std::int32_t n = 1; n <= total; ++n) {
        missing += index.find(n) ? 0 : 1;
    }
    return missing;
}

std::string BankCoverage::shortfall(const BankHeaderIndex& index, std::int32_t total) {
    const std::int32_t missing = missingBlocks(index, total);
    // Past this point at least one question is missing, so the search below stops within the
    // total.
    if (missing == 0) {
        return {};
    }
    std::int32_t first = 1;
    while (first <= total && index.find(first)) {
        ++first;
    }
    return "TotalQuestionsPro is " + std::to_string(total) + ", but the bank has no block for " +
           std::to_string(missing) + " of them (the first is question " + std::to_string(first) +
           "); their pages are blank";
}

}  // namespace exam
