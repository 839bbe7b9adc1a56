/*
 * Checks the text that LocaleNumber::text makes of a double: a general form of at most 15
 * significant digits, with the decimal separator of the global C++ locale. The fixture puts that
 * process-wide locale back after each test, so a test that installs a comma locale leaves nothing
 * behind for later ones.
 */
#include "attempt/LocaleNumber.h"

#include <gtest/gtest.h>

#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

namespace exam {
namespace {

// A locale that writes a comma and groups thousands, as many European locales do.
class CommaPunct : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class LocaleNumberTest : public ::testing::Test {
protected:
    ~LocaleNumberTest() override { std::locale::global(saved_); }

private:
    // Taken when the fixture is built, before the test body can change the global locale.
    std::locale saved_ = std::locale();
};

TEST_F(LocaleNumberTest, GeneralFormWithoutTrailingZeros) {
    const std::vector<std::pair<double, std::string>> cases = {
        {60.57, "60.57"},
        {61.14, "61.14"},
        {100.0, "100"},
        {0.0, "0"},
        {66.67, "66.67"},
        {33.33, "33.33"},
        {60.57142639160156, "60.5714263916016"},  // 15 significant digits
        {0.1 + 0.2, "0.3"},
        {1234567.0, "1234567"},
        {1e15, "1E+15"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(LocaleNumber::text(value), text);
    }
}

TEST_F(LocaleNumberTest, UsesTheDecimalSeparatorOfTheGlobalLocale) {
    std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    EXPECT_EQ(LocaleNumber::text(60.57), "60,57");
    // The facet also groups by threes, yet no '.' may appear: only the decimal separator follows
    // the locale.
    EXPECT_EQ(LocaleNumber::text(1234567.5), "1234567,5");
    EXPECT_EQ(LocaleNumber::text(100.0), "100");
}

TEST_F(LocaleNumberTest, InstalledCommaLocale) {
    // Locale names differ by system, and std::locale throws runtime_error for one that is not
    // installed; the first that loads decides the test.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        try {
            std::locale::global(std::locale(name));
        } catch (const std::runtime_error&) {
            continue;
        }
        EXPECT_EQ(LocaleNumber::text(33.33), "33,33");
        return;
    }
    GTEST_SKIP() << "no comma locale installed";
}

}  // namespace
}  // namespace exam
