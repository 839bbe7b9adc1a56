/*
 * Checks line breaking and measuring in FixedMetricText, whose advance is half the font size per
 * code point.
 */
#include "platform/render/FixedMetricText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct WrapCase {
    std::string text;
    float wrapWidth;
    std::vector<std::string> lines;
};

class FixedMetricTextWrap : public ::testing::TestWithParam<WrapCase> {};

// Font size 20: 10 px per code point.
TEST_P(FixedMetricTextWrap, BreaksAsExpected) {
    FixedMetricText engine;
    const WrapCase& c = GetParam();
    EXPECT_EQ(engine.layout(c.text, 20, c.wrapWidth).lines, c.lines);
}

// At size 20, "one two" takes 7 x 10 = 70 px: it fits a width of 70 exactly but breaks at 69.
// Width 0 turns wrapping off, a final newline yields an empty last line, and a line takes at least
// one code point even if that is too wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedMetricTextWrap,
    ::testing::Values(WrapCase{"", 0.0f, {""}}, WrapCase{"one two three", 0.0f, {"one two three"}},
                      WrapCase{"a\nb\n", 0.0f, {"a", "b", ""}},
                      WrapCase{"one two three", 70.0f, {"one two", "three"}},
                      WrapCase{"one two three", 69.0f, {"one", "two", "three"}},
                      WrapCase{"abcdefghij", 40.0f, {"abcd", "efgh", "ij"}},
                      WrapCase{"ab abcdefghij", 40.0f, {"ab", "abcd", "efgh", "ij"}},
                      WrapCase{"\xC3\xA9\xC3\xA9\xC3\xA9", 20.0f, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
                      WrapCase{"x", 1.0f, {"x"}}));

TEST(FixedMetricText, MeasuresCodePointsAndLines) {
    FixedMetricText engine;
    // The first line has three code points in five bytes: 3 x 20 = 60 px. Two lines of 1.25 x 40 =
    // 50 px make 100.
    const TextLayout layout = engine.layout("\xC3\xA9t\xC3\xA9\nab", 40, 0.0f);
    EXPECT_FLOAT_EQ(layout.width, 60.0f);
    EXPECT_FLOAT_EQ(layout.lineHeight, 50.0f);
    EXPECT_FLOAT_EQ(layout.height(), 100.0f);
}

}  // namespace
}  // namespace platform
