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

// A word far wider than the line is broken with work linear in its length: the bytes measured
// stay a small multiple of the text (the old breaking measured the whole rest of the word for
// every line, some 2500 times the text for a 100 KB word). Both engines give the same lines.
TEST(TextWrapper, BreaksLongWordsInLinearWork) {
    const std::string e = "\xC3\xA9";
    std::string accents;
    for (int i = 0; i < 50000; ++i) {
        accents += e;
    }
    const struct {
        const char* label;
        std::string text;
        float width;
        std::size_t lines;
    } cases[] = {
        {"100 KB word", std::string(100000, 'x'), 400.0f, 2500},
        {"after short words", "a b c " + std::string(100000, 'x'), 400.0f, 2501},
        {"two-byte code points", accents, 400.0f, 1250},
        {"one code point a line", std::string(20000, 'x'), 5.0f, 20000},
        {"1 MB word", std::string(1000000, 'x'), 9800.0f, 1021},
    };
    FixedMetricText fixed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::size_t measured = 0;
        const auto counting = [&measured](std::string_view s) {
            measured += s.size();
            return codePointWidth(s);
        };
        const TextLayout wrapped = TextWrapper(counting, c.width).wrap(c.text, 25.0f);
        EXPECT_EQ(wrapped.lines.size(), c.lines);
        EXPECT_LE(measured, 24 * c.text.size());
        EXPECT_EQ(wrapped.lines, fixed.layout(c.text, 20, c.width).lines);
    }
}

// With letters of unequal width the lines of one word differ in length; each still takes the
// longest prefix that fits, as a plain scan from one code point upward finds it.
TEST(TextWrapper, BreaksAWordOfUnequalLettersAtTheLongestFittingPrefix) {
    const auto width = [](std::string_view s) {
        float w = 0.0f;
        for (const char c : s) {
            w += c == 'W' ? 35.0f : c == 'm' ? 20.0f : 7.0f;
        }
        return w;
    };
    std::string word;
    for (int i = 0; i < 3000; ++i) {
        word += (i / 50) % 3 == 0 ? 'W' : (i / 17) % 2 == 0 ? 'm' : 'i';
    }
    const float lineWidth = 400.0f;
    std::vector<std::string> expected;
    for (std::string_view rest = word; !rest.empty();) {
        std::size_t n = 1;
        while (n < rest.size() && width(rest.substr(0, n + 1)) <= lineWidth + 1e-3f) {
            ++n;
        }
        expected.emplace_back(rest.substr(0, n));
        rest.remove_prefix(n);
    }
    EXPECT_EQ(TextWrapper(width, lineWidth).wrap(word, 25.0f).lines, expected);
}

}  // namespace
}  // namespace platform
