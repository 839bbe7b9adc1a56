#include "platform/render/TextWrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/FixedMetricText.h"

namespace platform {
namespace {

float codePointWidth(std::string_view s) {
    float n = 0.0f;
    for (const char c : s) {
        n += (static_cast<unsigned char>(c) & 0xC0U) == 0x80U ? 0.0f : 10.0f;
    }
    return n;
}

// With a fixed advance the measured wrapper must break exactly like the fixed-metric engine,
// so that tests on fixed metrics say something about real fonts.
TEST(TextWrapper, AgreesWithFixedMetricText) {
    const std::vector<std::pair<std::string, float>> cases{
        {"", 0.0f},
        {"one two three", 0.0f},
        {"a\nb\n", 0.0f},
        {"one two three", 70.0f},
        {"one two three", 69.0f},
        {"abcdefghij", 40.0f},
        {"ab abcdefghij", 40.0f},
        {"ab  cd   ef", 30.0f},
        {" leading and trailing ", 50.0f},
        {"\xC3\xA9\xC3\xA9\xC3\xA9 \xC3\xA9", 20.0f},
        {"x", 1.0f},
        {"many short words in a row to fill several lines", 100.0f}};
    FixedMetricText fixed;
    for (const auto& [text, width] : cases) {
        const TextLayout expected = fixed.layout(text, 20, width);
        const TextLayout actual = TextWrapper(codePointWidth, width).wrap(text, 25.0f);
        EXPECT_EQ(actual.lines, expected.lines) << '"' << text << "\" at " << width;
        EXPECT_FLOAT_EQ(actual.width, expected.width) << text;
        EXPECT_FLOAT_EQ(actual.lineHeight, 25.0f);
    }
}

}  // namespace
}  // namespace platform
