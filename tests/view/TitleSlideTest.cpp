/*
 * Drives the fixture's screen by tapping its menu button and swipe icon, then compares element
 * positions, picture names and the shared Settings with the values read before the tap. Slides are
 * spread over frames, so the tests advance time with waitSeconds or frames before reading
 * positions, whereas pictures are checked straight after the tap. The step arithmetic behind a
 * slide is also tested alone, without a harness.
 */
#include <gtest/gtest.h>

#include "platform/ui/Element.h"
#include "support/Harness.h"
#include "view/TapDetect.h"
#include "view/ViewFixture.h"

namespace testing_support {
namespace {

using exam::TapDetect;

// The element is dereferenced unchecked, so call this only once the screen has opened with its
// PanelQuestion.
float panelTop(Harness& h) {
    return h.find("PanelQuestion")->transform().offsetMax().y;
}

class TitleSlideTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so every test starts from freshly
    // written content, which outlives the harness local to the test body.
    ViewFixture fixture_;
};

TEST(MoveTowards, StepsAlongTheLineAndLandsExactlyOnTheTarget) {
    const platform::Vec2 start{0.0f, 0.0f};
    EXPECT_EQ(TapDetect::moveTowards(start, {0.0f, 350.0f}, 16.0f), (platform::Vec2{0.0f, 16.0f}));
    // The distance is 50 (a 30-40-50 triangle), so a step of 10 covers one fifth of each axis: 6
    // and 8.
    EXPECT_EQ(TapDetect::moveTowards(start, {30.0f, 40.0f}, 10.0f), (platform::Vec2{6.0f, 8.0f}));
    // Less than one step remains here, so the result must be the target itself, not a point beyond
    // it; the exact comparison depends on that.
    EXPECT_EQ(TapDetect::moveTowards({0.1f, 349.9f}, {0.0f, 350.0f}, 16.0f),
              (platform::Vec2{0.0f, 350.0f}));
    // With no distance and no step, a plain division by the length would give NaN, which never
    // compares equal.
    EXPECT_EQ(TapDetect::moveTowards(start, start, 0.0f), start);
}

TEST_F(TitleSlideTest, HidingRaisesBothBarsAndThePanelTopBy350AndShowingPutsThemBack) {
    Harness h(fixture_.options());
    ASSERT_TRUE(h.opened().ok()) << h.opened().message();
    // Resting positions are read from the running screen, so the checks hold for other layout
    // values too.
    const float ui = localY(h, "UI");
    const float ui2 = localY(h, "UI2");
    const float panel = panelTop(h);

    ASSERT_TRUE(h.tap("showMenu"));
    EXPECT_EQ(pictureOf(h, "showMenu"), "icon-menu-down");
    h.waitSeconds(0.15);
    EXPECT_GT(localY(h, "UI"), ui);  // still on its way after 0.15 s
    EXPECT_LT(localY(h, "UI"), ui + 350.0f);
    // Together with the first wait this makes half a second, by which time the slide must have
    // ended.
    h.waitSeconds(0.35);
    EXPECT_EQ(localY(h, "UI"), ui + 350.0f);
    EXPECT_EQ(localY(h, "UI2"), ui2 + 350.0f);
    // The panel grows into the bars' room but stops under the menu button.
    EXPECT_EQ(panelTop(h), panel + 350.0f - TapDetect::kMenuButtonRoom);
    // Nothing may stay queued after arrival, or a leftover step could still move the bars.
    EXPECT_EQ(h.runtime().steps().pending(), 0u);

    ASSERT_TRUE(h.tap("showMenu"));
    EXPECT_EQ(pictureOf(h, "showMenu"), "icon-menu-up");
    h.waitSeconds(0.5);
    EXPECT_EQ(localY(h, "UI"), ui);
    EXPECT_EQ(localY(h, "UI2"), ui2);
    EXPECT_EQ(panelTop(h), panel);
}

TEST_F(TitleSlideTest, APressDuringASlideTurnsItBackFromWhereTheBarsAre) {
    Harness h(fixture_.options());
    ASSERT_TRUE(h.opened().ok()) << h.opened().message();
    const float ui = localY(h, "UI");
    const float panel = panelTop(h);

    ASSERT_TRUE(h.tap("showMenu"));
    h.waitSeconds(0.1);
    const float midway = localY(h, "UI");
    // Without real movement by now, the check for turning back would prove nothing.
    ASSERT_GT(midway, ui);
    ASSERT_TRUE(h.tap("showMenu"));
    h.frames(1);
    EXPECT_LT(localY(h, "UI"), midway);  // turned back at once
    h.waitSeconds(0.5);
    EXPECT_EQ(localY(h, "UI"), ui);
    EXPECT_EQ(panelTop(h), panel);
    // Neither the interrupted slide nor the one that replaced it may leave a step behind.
    EXPECT_EQ(h.runtime().steps().pending(), 0u);
    EXPECT_EQ(pictureOf(h, "showMenu"), "icon-menu-up");

    ASSERT_TRUE(h.tap("showMenu"));  // and the next press hides them again
    h.waitSeconds(0.5);
    EXPECT_EQ(localY(h, "UI"), ui + 350.0f);
}

TEST_F(TitleSlideTest, TheSwipeIconSwitchesSwipingAndShowsWhichOnlyOncePressed) {
    Harness h(fixture_.options());
    ASSERT_TRUE(h.opened().ok()) << h.opened().message();
    // The pointer is checked with ASSERT because the following lines dereference it.
    ASSERT_NE(exam::Settings::control, nullptr);
    EXPECT_TRUE(exam::Settings::control->canSwipe);
    EXPECT_EQ(pictureOf(h, "swipeIcon"), "icon-swipe");  // the layout's, whatever canSwipe says

    ASSERT_TRUE(h.tap("swipeIcon"));
    EXPECT_FALSE(exam::Settings::control->canSwipe);
    EXPECT_EQ(pictureOf(h, "swipeIcon"), "icon-cross");
    ASSERT_TRUE(h.tap("swipeIcon"));
    EXPECT_TRUE(exam::Settings::control->canSwipe);
    // The check mark differs from the layout's initial picture, so two presses restore the setting
    // but not the first icon.
    EXPECT_EQ(pictureOf(h, "swipeIcon"), "icon-check");
}

}  // namespace
}  // namespace testing_support
