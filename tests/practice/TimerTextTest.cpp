/*
 * Pins how a float of seconds becomes H:MM:SS text, with unpadded hours and an empty string for
 * whatever is not positive and finite.
 */
#include "practice/TimerText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace exam {
namespace {

TEST(TimerText, HoursMinutesSecondsTruncated) {
    // 3599.9 is cut to 3599, which is 59 minutes 59 seconds; rounding would show 1:00:00. Any
    // positive time, even 1e-6, still gives 0:00:00 and not the empty text.
    const std::vector<std::pair<float, std::string>> cases = {
        {14400.0f, "4:00:00"},    {3599.9f, "0:59:59"}, {609.5f, "0:10:09"},
        {0.5f, "0:00:00"},        {60.0f, "0:01:00"},   {59.99f, "0:00:59"},
        {36000.0f, "10:00:00"},   {3600.0f, "1:00:00"}, {3661.0f, "1:01:01"},
        {600.0f, "0:10:00"},      {9.0f, "0:00:09"},    {10.0f, "0:00:10"},
        {360000.0f, "100:00:00"}, {1e-6f, "0:00:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(TimerText::text(seconds), text) << seconds;
    }
}

TEST(TimerText, NothingLeftOrNoFiniteTimeIsEmpty) {
    for (float seconds :
         {0.0f, -0.0f, -1.0f, -0.01f, std::numeric_limits<float>::quiet_NaN(),
          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(TimerText::text(seconds), "") << seconds;
    }
}

TEST(TimerText, HugeTimeDoesNotOverflow) {
    // The largest float is about 3.4e38 seconds, or 9.5e34 hours, a 35-digit number that no 64-bit
    // integer holds.
    EXPECT_THAT(TimerText::text(std::numeric_limits<float>::max()),
                ::testing::MatchesRegex("[0-9]{35}:[0-9][0-9]:[0-9][0-9]"));
}

}  // namespace
}  // namespace exam
