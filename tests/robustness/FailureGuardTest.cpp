// An exception that no code below handles ends the app with one log line, a save of the page's
// answer and a non-zero exit, instead of "terminate called".
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "app/FailureGuard.h"
#include "platform/io/LogCapture.h"
#include "practice/PracticeScreen.h"

namespace testing_support {
namespace {

using exam::FailureGuard;

// Each row gives a body, whether the rescue throws, and the expected exit code and log lines. A
// normal return value, here 3, passes through unchanged, while an exception of any type, even a
// thrown int, ends with 70.
TEST(FailureGuard, AnEscapingExceptionIsLoggedRescuedAndEndsNonZero) {
    const struct {
        const char* label;
        std::function<int()> body;
        bool rescueThrows;
        int exitCode;
        std::vector<std::string> lines;
    } cases[] = {
        {"normal end", [] { return 3; }, false, 3, {}},
        {"out of memory",
         []() -> int { throw std::bad_alloc(); },
         false,
         70,
         {"Stopped by an unexpected error: std::bad_alloc"}},
        {"the rescue fails too",
         []() -> int { throw std::length_error("vector"); },
         true,
         70,
         {"Stopped by an unexpected error: vector", "Saving after the error failed too: disk"}},
        {"no std::exception",
         []() -> int { throw 42; },
         false,
         70,
         {"Stopped by an unexpected error: an exception of unknown type"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new capture for each row lets the whole list of lines be compared, so an extra line
        // fails too.
        platform::LogCapture log;
        int rescued = 0;
        const int code = FailureGuard::run(c.body, [&] {
            ++rescued;
            if (c.rescueThrows) {
                throw std::runtime_error("disk");
            }
        });
        EXPECT_EQ(code, c.exitCode);
        // In this table 70 marks the rows that throw. The rescue runs exactly once there, even
        // when it throws itself, and not at all after a normal end.
        EXPECT_EQ(rescued, c.exitCode == 70 ? 1 : 0);
        EXPECT_EQ(log.lines(), c.lines);
    }
}

TEST(FailureGuard, TheRescueSavesTheAnswerOfThePageShown) {
    PracticeScreen p;
    p.open("NewPractice");
    FailureGuard::saveRunningAttempt();  // nothing touched: nothing to save
    EXPECT_EQ(p.saved("Practice-1").UserAnswers[0], "");
    // No page turn follows this tap, so the rescue has to take the answer from the page still
    // shown. Answer1 is the second option, hence "B".
    ASSERT_TRUE(p.h().tap("Answer1"));
    const int code = FailureGuard::run([]() -> int { throw std::bad_alloc(); },
                                       FailureGuard::saveRunningAttempt);
    EXPECT_EQ(code, 70);
    EXPECT_EQ(p.saved("Practice-1").UserAnswers[0], "B");
}

}  // namespace
}  // namespace testing_support
