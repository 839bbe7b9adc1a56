#include "bank/TextUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace exam {
namespace {

struct TrimCase {
    std::string text;
    std::string trimmed;
};

class TrimWhiteSpaceTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimWhiteSpaceTest, CutsUnicodeWhiteSpaceAtBothEnds) {
    EXPECT_EQ(trimWhiteSpace(GetParam().text), GetParam().trimmed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrimWhiteSpaceTest,
    ::testing::Values(
        TrimCase{"", ""}, TrimCase{" \t\r\n\v\f", ""}, TrimCase{"  a b  ", "a b"},
        TrimCase{"a\r", "a"}, TrimCase{"\r\nA. x\r\nB. y\r\n", "A. x\r\nB. y"},
        // U+0085, U+00A0, U+1680, U+2000, U+200A, U+2028, U+2029, U+202F, U+205F, U+3000
        TrimCase{"\xC2\x85\xC2\xA0"
                 "x\xE1\x9A\x80\xE2\x80\x80",
                 "x"},
        TrimCase{"\xE2\x80\x8A\xE2\x80\xA8\xE2\x80\xA9x\xE2\x80\xAF\xE2\x81\x9F\xE3\x80\x80", "x"},
        // U+200B (zero width space) and U+FEFF are not white space.
        TrimCase{"\xE2\x80\x8Bx\xEF\xBB\xBF", "\xE2\x80\x8Bx\xEF\xBB\xBF"},
        // Lone bytes that look like the tails of U+0085 and U+00A0 are not white space.
        TrimCase{"\x85x\xA0", "\x85x\xA0"},
        // A cut-short U+3000 at the end stays, byte for byte.
        TrimCase{" x\xE3\x80", "x\xE3\x80"},
        TrimCase{"\xC0\xA0 x \xED\xA0\x80", "\xC0\xA0 x \xED\xA0\x80"}));

TEST(TextUtilTest, WhiteSpaceOnly) {
    EXPECT_TRUE(isWhiteSpaceOnly(""));
    EXPECT_TRUE(isWhiteSpaceOnly(" \t\r\n\xE3\x80\x80\xC2\xA0"));
    EXPECT_FALSE(isWhiteSpaceOnly(" x "));
    EXPECT_FALSE(isWhiteSpaceOnly(" \xC2"));
    EXPECT_FALSE(isWhiteSpaceOnly("\xE2\x80\x8B"));
}

TEST(TextUtilTest, DecodesOnlyValidSequences) {
    EXPECT_EQ(decodeUtf8At("\xC3\xA9", 0).codePoint, U'\u00E9');
    EXPECT_EQ(decodeUtf8At("\xF0\x9F\x98\x80", 0).length, 4u);
    for (std::string bad : {"\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3",
                            "\xE2\x82", "\xC3(", "\x80", "\xFF"}) {
        const Utf8Char ch = decodeUtf8At(bad, 0);
        EXPECT_EQ(ch.length, 1u) << bad;
        EXPECT_EQ(ch.codePoint, U'\uFFFD') << bad;
    }
}

TEST(TextUtilTest, PrefixCountsCharactersAndStopsAtTheEnd) {
    EXPECT_EQ(utf8PrefixBytes("abc", 2), 2u);
    EXPECT_EQ(utf8PrefixBytes("\xC3\xA9\xE2\x82\xAC"
                              "x",
                              2),
              5u);
    EXPECT_EQ(utf8PrefixBytes("ab", 5), 2u);
    EXPECT_EQ(utf8PrefixBytes("a\xE2\x82", 2), 2u);
    EXPECT_EQ(utf8PrefixBytes("a\xE2\x82", 9), 3u);
    EXPECT_EQ(utf8PrefixBytes("", 3), 0u);
}

}  // namespace
}  // namespace exam
