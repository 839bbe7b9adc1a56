// How long the frame loop may sleep in each state of the app: not at all while anything is due,
// until the next input when nothing is, and to the exam clock's next whole second in an exam.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "practice/GameControl.h"
#include "support/Harness.h"
#include "support/ScreenQueries.h"

namespace {

using testing_support::bundled;
using testing_support::Harness;

constexpr double kForever = std::numeric_limits<double>::infinity();

TEST(IdleFrameLoop, SleepsUntilInputOnTheStartScreenAndAPracticePage) {
    Harness app(bundled());
    app.waitSeconds(1.0);  // the banner has loaded and is drawn
    EXPECT_EQ(app.runtime().idleSeconds(), kForever);

    ASSERT_TRUE(app.tap("ShowPracticeUI"));
    ASSERT_TRUE(app.tap("NewPractice"));
    app.waitSeconds(1.0);
    // The swipe hint hides itself 3 seconds after the page opened: the loop wakes for it.
    const double hint = app.runtime().idleSeconds();
    EXPECT_GT(hint, 1.0);
    EXPECT_LT(hint, 3.0);
    app.waitSeconds(3.0);
    EXPECT_EQ(app.runtime().idleSeconds(), kForever);
    // A page turn leaves the page's deferred steps (restore, layout) due within 0.1 seconds.
    app.key("Right");
    EXPECT_LT(app.runtime().idleSeconds(), 0.1);
}

TEST(IdleFrameLoop, WakesForEachSecondOfTheExamClock) {
    Harness app(bundled());
    ASSERT_TRUE(app.tap("ShowExamUI"));
    app.waitSeconds(0.4);
    ASSERT_TRUE(app.tap("NewExam"));
    app.waitSeconds(2.0);
    EXPECT_EQ(app.runtime().idleSeconds(), kForever);  // the clock waits for the start button
    ASSERT_TRUE(app.tap("examStart"));
    app.waitSeconds(1.5);
    const exam::GameControl& game = *exam::GameControl::control;
    const double sleep = app.runtime().idleSeconds();
    const double toNextSecond = game.attempt().leftTime - std::floor(game.attempt().leftTime);
    EXPECT_GT(sleep, 0.0);
    EXPECT_NEAR(sleep, toNextSecond, 0.02);  // less the frame time that has passed
}

}  // namespace
