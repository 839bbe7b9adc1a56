#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <optional>
#include <string>

#include "platform/script/DecimalNumber.h"

namespace {

std::optional<double> fromChars(const std::string& word) {
    double value = 0.0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // from_chars stops at the first character it cannot use: "1x" gives 1 with ptr at the x.
    // Requiring ptr to reach the end refuses such words.
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// Scripts are read alike on every target: DecimalNumber accepts what from_chars accepts.
TEST(DecimalNumber, AgreesWithFromChars) {
    const std::string words[] = {"12",    "-3.5", "1e2",  ".5",     "5.",   "-0",   "+1",  " 1",
                                 "1 ",    "0x10", "-0x1", "1x",     "",     "-",    "e5",  "1e",
                                 "1.5.2", "--1",  "\t2",  "100000", "1E-3", "0012", "-.25"};
    for (const std::string& word : words) {
        SCOPED_TRACE("\"" + word + "\"");
        EXPECT_EQ(platform::DecimalNumber::parse(word), fromChars(word));
    }
}

// A user's locale with a decimal comma changes nothing: "0.3" is still three tenths.
TEST(DecimalNumber, ReadsTheSameUnderEveryLocale) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) == nullptr) {
            continue;  // the locale is not installed here
        }
        SCOPED_TRACE(name);
        EXPECT_EQ(platform::DecimalNumber::parse("0.3"), 0.3);
        EXPECT_EQ(platform::DecimalNumber::parse("0,3"), std::nullopt);
    }
    std::setlocale(LC_ALL, before.c_str());
}
