#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace exam {

// The score of an attempt in percent and its verdict. The shares are computed in single
// precision and widened to double afterwards, so that a saved attempt always scores the same.
struct AttemptScore {
    // correct / pages * 100 in single precision, widened and rounded to two decimals (halves
    // away from zero). An attempt without pages scores 0.
    double score = 0.0;
    // passScores / totalScores * 100 in single precision, widened, not rounded.
    double passMark = 0.0;
    // The rounded score is strictly above the unrounded pass mark.
    bool passed = false;

    static AttemptScore of(std::size_t correct, std::size_t pages, std::int32_t passScores,
                           std::int32_t totalScores);
    // part / whole * 100, each step rounded to single precision.
    static float percent(float part, float whole);
    // floor(value * 100 + 0.5) / 100.
    static double roundHundredths(double value);

    double roundedPassMark() const { return roundHundredths(passMark); }
    std::string_view verdict() const { return passed ? "Pass" : "Fail"; }
};

}  // namespace exam
