/*
 * Checks how a count of correct pages becomes a percentage with two decimals and a verdict.
 * AttemptScore::of takes the correct and total pages, then the two numbers whose share is the pass
 * mark, here 106 of 175.
 */
#include "attempt/AttemptScore.h"

#include <gtest/gtest.h>

#include <vector>

namespace exam {
namespace {

struct Case {
    std::size_t correct;
    std::size_t pages;
    double score;
    bool passed;
};

TEST(AttemptScore, ScoresAndVerdictsAgainstTheDefaultPassMark) {
    const std::vector<Case> cases = {
        {106, 175, 60.57, false},  // 60.57 is not above 60.5714...
        {107, 175, 61.14, true},
        {175, 175, 100.0, true},
        {0, 175, 0.0, false},
        {2, 3, 66.67, true},
        {1, 3, 33.33, false},
        {0, 3, 0.0, false},
        {3, 3, 100.0, true},
        {0, 0, 0.0, false},  // no pages: 0, not a division by zero
        // The share in single precision rounds the other way than in double precision.
        {21, 160, 13.12, false},
        {23, 160, 14.38, false},
        {97, 160, 60.63, true},
    };
    for (const Case& c : cases) {
        const AttemptScore score = AttemptScore::of(c.correct, c.pages, 106, 175);
        EXPECT_EQ(score.score, c.score) << c.correct << " of " << c.pages;
        EXPECT_EQ(score.passed, c.passed) << c.correct << " of " << c.pages;
        EXPECT_EQ(score.verdict(), c.passed ? "Pass" : "Fail");
    }
}

// The expected value is computed in float and only then widened. The double result must differ, so
// moving the calculation to double precision fails here.
TEST(AttemptScore, PassMarkIsTheSinglePrecisionShareUnrounded) {
    const AttemptScore score = AttemptScore::of(0, 175, 106, 175);
    const float expected = 106.0f / 175.0f * 100.0f;
    EXPECT_EQ(score.passMark, static_cast<double>(expected));
    EXPECT_EQ(score.passMark, 60.57142639160156);
    EXPECT_NE(score.passMark, 106.0 / 175.0 * 100.0);
    EXPECT_EQ(score.roundedPassMark(), 60.57);
}

// Passing needs a score strictly above the mark: 50 against 50 fails, and so does 0 against 0.
TEST(AttemptScore, ScoreExactlyAtThePassMarkFails) {
    EXPECT_FALSE(AttemptScore::of(1, 2, 1, 2).passed);
    EXPECT_TRUE(AttemptScore::of(2, 2, 1, 2).passed);
    EXPECT_FALSE(AttemptScore::of(0, 2, 0, 2).passed);
}

// 0.125 is exact in binary, so it is a true half; rounding to even would give 0.12.
TEST(AttemptScore, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(AttemptScore::roundHundredths(0.125), 0.13);
    EXPECT_EQ(AttemptScore::roundHundredths(0.124), 0.12);
    EXPECT_EQ(AttemptScore::roundHundredths(100.0), 100.0);
}

}  // namespace
}  // namespace exam
