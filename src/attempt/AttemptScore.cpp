/*
 * Computes an attempt's score and pass mark through the same percent step, then compares them.
 */
#include "attempt/AttemptScore.h"

#include <cmath>

namespace exam {

AttemptScore AttemptScore::of(std::size_t correct, std::size_t pages, std::int32_t passScores,
                              std::int32_t totalScores) {
    AttemptScore result;
    if (pages > 0) {
        result.score =
            roundHundredths(percent(static_cast<float>(correct), static_cast<float>(pages)));
    }
    result.passMark = percent(static_cast<float>(passScores), static_cast<float>(totalScores));
    // Only the score is rounded, so 2 of 3 pages gives 66.67 and passes a mark of 2 / 3, about
    // 66.667, while 70 against 70 fails.
    result.passed = result.score > result.passMark;
    return result;
}

float AttemptScore::percent(float part, float whole) {
    const float share = part / whole;
    return static_cast<float>(share * 100.0f);
}

double AttemptScore::roundHundredths(double value) {
    return std::floor(value * 100.0 + 0.5) / 100.0;
}

}  // namespace exam
