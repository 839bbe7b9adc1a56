#include "start/HistoryEntryText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <locale>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace exam {
namespace {

using Answers = std::vector<std::string>;

std::string entry(std::string_view name, AttemptKind list, const Answers& user, const Answers& key,
                  bool evaluated) {
    const SettingsValues settings;
    return HistoryEntryText::text(name, list, {user, key, evaluated}, settings, "T");
}

// A drag page an older file saved as blanks only counts as unanswered too.
TEST(HistoryEntryText, InProgressEntriesCountUnansweredPages) {
    const Answers user = {"A", "", "   ", ""};
    const Answers key = {"B", "A", "AB:C", "C"};
    EXPECT_EQ(entry("Practice-2", AttemptKind::Practice, user, key, false),
              "Practice-2 (In progress)\nUnanswered: 3\nupdated:T");
    EXPECT_EQ(entry("Exam-3", AttemptKind::Exam, user, key, false),
              "Exam-3 (In progress)\nunanswered: 3\nupdated:T");
    EXPECT_EQ(entry("Exam-4", AttemptKind::Exam, {}, {}, false),
              "Exam-4 (In progress)\nunanswered: 0\nupdated:T");
}

TEST(HistoryEntryText, EvaluatedEntriesShowScoreAndVerdictInEitherList) {
    const Answers key = {"A", "BD", "AB:C"};
    EXPECT_EQ(entry("Practice-1", AttemptKind::Practice, {"A", "BD", "CAB"}, key, true),
              "Practice-1 (Completed)\nScore: 66.67%, Pass\nupdated:T");
    EXPECT_EQ(entry("Exam-1", AttemptKind::Exam, {"A", "B", ""}, key, true),
              "Exam-1 (Completed)\nScore: 33.33%, Fail\nupdated:T");
    EXPECT_EQ(entry("Exam-2", AttemptKind::Exam, {"A", "BD", "BAC"}, key, true),
              "Exam-2 (Completed)\nScore: 100%, Pass\nupdated:T");
    EXPECT_EQ(entry("Exam-3", AttemptKind::Exam, {"", "", ""}, key, true),
              "Exam-3 (Completed)\nScore: 0%, Fail\nupdated:T");
}

TEST(HistoryEntryText, ScoreAtTheDefaultPassMarkFails) {
    const Answers key(175, "A");
    Answers user(175, "B");
    std::fill_n(user.begin(), 106, "A");
    EXPECT_EQ(entry("Exam-5", AttemptKind::Exam, user, key, true),
              "Exam-5 (Completed)\nScore: 60.57%, Fail\nupdated:T");
    user[106] = "A";
    EXPECT_EQ(entry("Exam-5", AttemptKind::Exam, user, key, true),
              "Exam-5 (Completed)\nScore: 61.14%, Pass\nupdated:T");
}

TEST(HistoryEntryText, UnansweredPagesAreNeverJudged) {
    // An empty answer would equal an empty correct answer; the listing does not judge it.
    const HistoryEntryText::PageCounts counts =
        HistoryEntryText::countPages({Answers{"", "A", "A"}, Answers{"", "A"}, true});
    // The total follows the user's three answers, although only two correct answers are given.
    EXPECT_EQ(counts.total, 3u);
    EXPECT_EQ(counts.unanswered, 1u);
    EXPECT_EQ(counts.correct, 1u);  // the third page has no correct answer on record
}

// Runs with a fixed time zone and locale and puts both back afterwards.
class FileTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string at once, because setenv may invalidate the pointer
        // that getenv returned. An empty optional records that TZ was not set, so that TearDown
        // removes it again instead of setting it to an empty value.
        const char* zone = std::getenv("TZ");
        savedZone_ = zone ? std::optional<std::string>(zone) : std::nullopt;
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the changed TZ; TearDown needs the same call after putting
        // the old value back.
        tzset();
        std::locale::global(std::locale::classic());
    }
    void TearDown() override {
        if (savedZone_) {
            setenv("TZ", savedZone_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        std::locale::global(savedLocale_);
    }

private:
    std::optional<std::string> savedZone_;
    // A default-constructed std::locale is a copy of the current global one. The member is
    // initialised before SetUp runs, so it holds the locale from before the change.
    std::locale savedLocale_ = std::locale();
};

TEST_F(FileTimeTest, LocalTimeInTheLocaleDateAndTimeForms) {
    const auto time = std::chrono::system_clock::from_time_t(1798048566);  // 2026-12-23 17:56:06
    EXPECT_EQ(HistoryEntryText::timeText(time), "12/23/26 17:56:06");

    const SettingsValues settings;
    const Answers none;
    EXPECT_EQ(
        HistoryEntryText::text("Exam-1", AttemptKind::Exam, {none, none, false}, settings, time),
        "Exam-1 (In progress)\nunanswered: 0\nupdated:12/23/26 17:56:06");
}

// The user's own forms, as main sets them from the environment (LC_TIME): the month first with
// a 12-hour clock in the US, the day first with dots and a 24-hour clock in Germany.
TEST_F(FileTimeTest, TheTimeTakesTheUsersLocaleForms) {
    const struct {
        const char* locale;
        const char* shown;
    } cases[] = {{"en_US.UTF-8", "12/23/2026 05:56:06 PM"}, {"de_DE.UTF-8", "23.12.2026 17:56:06"}};
    const auto time = std::chrono::system_clock::from_time_t(1798048566);
    for (const auto& c : cases) {
        try {
            std::locale::global(std::locale(std::locale::classic(), std::locale(c.locale),
                                            std::locale::time | std::locale::numeric));
        } catch (const std::runtime_error&) {
            GTEST_SKIP() << c.locale << " is not installed";
        }
        EXPECT_EQ(HistoryEntryText::timeText(time), c.shown) << c.locale;
        const SettingsValues settings;
        const Answers none;
        EXPECT_EQ(HistoryEntryText::text("Exam-1", AttemptKind::Exam, {none, none, false}, settings,
                                         time),
                  std::string("Exam-1 (In progress)\nunanswered: 0\nupdated:") + c.shown)
            << c.locale;
    }
}

// The times the classic locale's forms print, against put_time itself: midnight, the last
// second of a year, years of both centuries and before 1970.
TEST_F(FileTimeTest, ClassicFormsMatchPutTime) {
    // Among these are 1999-12-31 23:59:59, the leap day 2000-02-29, the first second of 2100 and
    // of 1920, and -1, the last second of 1969.
    for (const std::time_t seconds :
         {std::time_t{0}, std::time_t{946684799}, std::time_t{951782400}, std::time_t{1798048566},
          std::time_t{4102444800}, std::time_t{-1577923200}, std::time_t{-1}}) {
        std::tm local{};
        // gmtime_r can stand for local time here because the fixture has set the zone to UTC.
        ASSERT_NE(gmtime_r(&seconds, &local), nullptr);
        std::ostringstream expected;
        expected.imbue(std::locale::classic());
        expected << std::put_time(&local, "%x %X");
        EXPECT_EQ(HistoryEntryText::timeText(std::chrono::system_clock::from_time_t(seconds)),
                  expected.str())
            << seconds;
    }
}

// A locale with time forms of its own is asked for them.
class MarkedTimePut : public std::time_put<char> {
protected:
    // Called once for each conversion, it prints the format letter in angle brackets instead of a
    // time. The output therefore shows which forms were requested.
    iter_type do_put(iter_type out, std::ios_base&, char, const std::tm*, char format,
                     char) const override {
        *out++ = '<';
        *out++ = format;
        *out++ = '>';
        return out;
    }
};

TEST_F(FileTimeTest, OtherTimeFormsComeFromTheLocale) {
    // No delete is needed: the locale owns the facet through its reference count and frees it with
    // the last locale that uses it.
    std::locale::global(std::locale(std::locale::classic(), new MarkedTimePut));
    const auto time = std::chrono::system_clock::from_time_t(1798048566);
    EXPECT_EQ(HistoryEntryText::timeText(time), "<x> <X>");
}

}  // namespace
}  // namespace exam
