/*
 * Turns JSON pointers into 1-based line numbers of a text and compares each with the line where
 * the value stands. A second entry point takes the pointer from the front of an error message and
 * ends in the same line number.
 */
#include <gtest/gtest.h>

#include "tools/JsonLines.h"

namespace exam {
namespace {

TEST(JsonLines, FindsTheLineOfAPointer) {
    const char* text =
        "{\n"
        "  \"name\": \"x/y\",\n"
        "  \"a~b\": 1, \"c/d\": 2,\n"
        "  \"children\": [\n"
        "    {\"text\": \"[not, an: array]\"},\n"
        "    {\n"
        "      \"components\": [ {\"type\": \"Label\",\n"
        "                       \"fontSize\": 34.5} ]\n"
        "    }\n"
        "  ]\n"
        "}\n";
    const struct {
        const char* pointer;
        std::size_t line;
    } cases[] = {
        {"", 1},
        {"/name", 2},
        {"/a~0b", 3},
        {"/c~1d", 3},
        {"/children/1/components/0/fontSize", 8},
        {"/children/1/components/0/type", 7},
        {"/children/0/text", 5},
        {"/children/1/missing", 6},  // the deepest part the text holds
        {"/children/7", 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonLines::lineOf(text, c.pointer), c.line) << c.pointer;
    }
    EXPECT_EQ(JsonLines::lineOfMessage(text, "/children/0/text: must be a number"), 5u);
    // Without a leading pointer the result is 0, which no real line can have.
    EXPECT_EQ(JsonLines::lineOfMessage(text, "malformed JSON"), 0u);
}

}  // namespace
}  // namespace exam
