// Inputs that the fuzzers found to break the exam configuration loader.
#include <gtest/gtest.h>

#include <string_view>

#include "config/ExamConfigLoader.h"

using exam::ExamConfigLoader;

// A number too large for a double makes the JSON library throw out_of_range, not parse_error;
// the loader must answer it with a refusal naming the file instead of letting it escape.
TEST(ConfigInput, NumberBeyondDoubleRangeIsRefusedNotThrown) {
    constexpr std::string_view inputs[] = {
        R"({"ExamTime": 1e400})",
        R"({"TotalScores": -1e400})",
        R"({"BrandName":1e400 "Vorel"})",
        R"([1e400])",
    };
    for (std::string_view input : inputs) {
        SCOPED_TRACE(input);
        bool refused = false;
        EXPECT_NO_THROW(refused = !ExamConfigLoader::parse(input, "content/exam.json").ok());
        EXPECT_TRUE(refused);
    }
}
