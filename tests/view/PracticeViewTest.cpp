/*
 * Plays swipes, taps and drags on the practice screen and checks the page number, the swipe hint,
 * and where the arrows, panels and title bars stand. The helpers work through
 * GameControl::control, so a test opens the practice screen before it uses them. turnTo sets the
 * starting page by direct calls, while swipeQuestionArea sends a real gesture through the scene,
 * so that Settings and the drag state can stop it. The layout tests read anchors and offsets in
 * layout units, with and without a banner.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdControl.h"
#include "config/Settings.h"
#include "platform/script/Gestures.h"
#include "platform/ui/Element.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/Scene.h"
#include "practice/GameControl.h"
#include "practice/PageChrome.h"
#include "support/Harness.h"
#include "view/TapDetect.h"
#include "view/ViewFixture.h"

namespace testing_support {
namespace {

using exam::GameControl;

// Pages count from 1; -1 means that no practice screen is open.
int page() {
    return GameControl::control ? GameControl::control->attempt().currentQuestion : -1;
}

// Needs an open practice screen and a target that is a page of the exam: the loops end only when
// page() reaches it.
void turnTo(int target) {
    while (page() < target) {
        GameControl::control->forward();
    }
    while (page() > target) {
        GameControl::control->back();
    }
}

// Swipes from a bare spot of the question panel: options take presses themselves, so a swipe
// that begins on one is the option's, not the page's.
::testing::AssertionResult swipeQuestionArea(Harness& h, platform::Vec2 travel) {
    h.frames(2);  // the page's deferred layout is done
    // The hit tests below go by screen rectangles, so the layout has to be up to date before they
    // are read.
    platform::LayoutPass::run(h.runtime().scene());
    const platform::Element* panel = h.find("PanelQuestion");
    if (panel == nullptr) {
        return ::testing::AssertionFailure() << "no question panel";
    }
    const platform::Rect r = panel->screenRect();
    // Looks down the middle of the panel from 10 pixels below its top, in steps of 10, as y grows
    // upwards.
    for (float y = r.y + r.h - 10.0f; y > r.y; y -= 10.0f) {
        const platform::Vec2 at{r.x + r.w / 2.0f, y};
        // The hit must be the panel itself. An option or another element lying on top would take
        // the press and spoil the test.
        if (platform::EventSystem::hitTest(h.runtime().scene(), at) == panel) {
            h.play(platform::Gestures::swipe(at, travel));
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "no bare spot on the question panel";
}

class PracticeViewTest : public ::testing::Test {
protected:
    PracticeContent content_;
};

TEST_F(PracticeViewTest, OnlyAMostlyHorizontalTravelOfMoreThan50PixelsTurnsAPage) {
    struct Case {
        platform::Vec2 travel;
        int pageAfter;
    };
    // Each case starts on page 2, and a swipe to the left goes forward. A travel of exactly 50 is
    // too short, while 51 turns the page. At 80 by 80 both directions are equal, which does not
    // count as mostly horizontal, and 30 across with 300 down or up is a scroll.
    const Case cases[] = {
        {{-50.0f, 0.0f}, 2},  {{50.0f, 0.0f}, 2},   {{-51.0f, 10.0f}, 3},  {{51.0f, -10.0f}, 1},
        {{-80.0f, 80.0f}, 2}, {{80.0f, -80.0f}, 2}, {{-30.0f, 300.0f}, 2},
    };
    Harness h(content_.options());
    ASSERT_TRUE(openPractice(h));
    for (const Case& c : cases) {
        // Page 2 has a neighbour on both sides, so a turn either way would show.
        turnTo(2);
        ASSERT_TRUE(swipeQuestionArea(h, c.travel));
        EXPECT_EQ(page(), c.pageAfter) << "travel " << c.travel.x << ", " << c.travel.y;
    }
    turnTo(1);
    ASSERT_TRUE(swipeQuestionArea(h, {200.0f, 0.0f}));
    EXPECT_EQ(page(), 1) << "back from the first page";
}

TEST_F(PracticeViewTest, NoSwipeTurnsAPageWhileSwipingIsOffOrAnItemIsDragged) {
    Harness h(content_.options());
    ASSERT_TRUE(openPractice(h));
    exam::Settings::control->canSwipe = false;
    ASSERT_TRUE(swipeQuestionArea(h, {-300.0f, 0.0f}));
    EXPECT_EQ(page(), 1);
    exam::Settings::control->canSwipe = true;
    // The same travel as before, now with swiping on: it shows that the setting held the page, not
    // a swipe that missed.
    ASSERT_TRUE(swipeQuestionArea(h, {-300.0f, 0.0f}));
    EXPECT_EQ(page(), 2);

    turnTo(4);  // a drag question: its item's press and release reach the swipe area
    h.frames(2);
    const auto item = h.centre("A");
    ASSERT_TRUE(item.has_value());
    // 400 pixels to the left is far over the swipe limit of 50, so without the drag check this
    // would turn to page 5.
    h.play(platform::Gestures::drag(*item, {item->x - 400.0f, item->y}));
    EXPECT_EQ(page(), 4);
    // A flag left set after the drop would go on blocking swipes.
    EXPECT_FALSE(exam::Settings::control->isDragStart);
}

TEST_F(PracticeViewTest, TheSwipeHintShowsForThreeSecondsOnANewPracticeAttemptOnly) {
    Harness h(content_.options());
    ASSERT_TRUE(openPractice(h));
    ASSERT_NE(GameControl::control->chrome().Msg_Swipt.get(), nullptr);
    EXPECT_TRUE(GameControl::control->chrome().Msg_Swipt->activeSelf());
    // 2.9 and then 0.2 seconds put the two checks on either side of the 3 second limit.
    h.waitSeconds(2.9);
    EXPECT_TRUE(GameControl::control->chrome().Msg_Swipt->activeSelf());
    h.waitSeconds(0.2);
    EXPECT_FALSE(GameControl::control->chrome().Msg_Swipt->activeSelf());

    // A new attempt, but an exam; the next one is a practice but not new. Each fails one half of
    // the condition for the hint.
    ASSERT_TRUE(openPractice(h, "NewExam", true));
    EXPECT_FALSE(GameControl::control->chrome().Msg_Swipt->activeSelf());
    ASSERT_TRUE(openPractice(h, "Practice-1", false));
    EXPECT_FALSE(GameControl::control->chrome().Msg_Swipt->activeSelf());
}

// The panels end 5 units above the arrows (55 dp high), so that no page text scrolls under them.
TEST_F(PracticeViewTest, WithoutABannerTheArrowsStand20AndThePanelsEnd5AboveThem) {
    Harness h(content_.options());
    ASSERT_TRUE(openPractice(h));
    const GameControl& gc = *GameControl::control;
    for (const platform::Element* arrow : {gc.chrome().NavLeft.get(), gc.chrome().NavRight.get()}) {
        ASSERT_NE(arrow, nullptr);
        // With both anchors and the pivot at the bottom centre, anchoredPosition is the distance
        // of the arrow's lower edge from the screen's bottom and of its middle from the centre
        // line.
        EXPECT_EQ(arrow->transform().anchorMin, (platform::Vec2{0.5f, 0.0f}));
        EXPECT_EQ(arrow->transform().anchorMax, (platform::Vec2{0.5f, 0.0f}));
        EXPECT_EQ(arrow->transform().pivot, (platform::Vec2{0.5f, 0.0f}));
    }
    EXPECT_EQ(gc.chrome().NavLeft->transform().anchoredPosition, (platform::Vec2{-350.0f, 20.0f}));
    EXPECT_EQ(gc.chrome().NavRight->transform().anchoredPosition, (platform::Vec2{350.0f, 20.0f}));
    const float arrowHeight = 55.0f * platform::Scene::kReferenceUnitsPerDp;
    // 55 dp at 2.625 units are 144.375 units, so the panel starts at 20 + 144.375 + 5 = 169.375.
    EXPECT_FLOAT_EQ(gc.chrome().PanelQuestion->transform().offsetMin().y,
                    20.0f + arrowHeight + 5.0f);
    EXPECT_FLOAT_EQ(gc.chrome().PanelReview->transform().offsetMin().y, 20.0f + arrowHeight + 5.0f);
    EXPECT_FLOAT_EQ(gc.chrome().PanelReview->transform().offsetMin().x,
                    gc.chrome().PanelQuestion->transform().offsetMin().x);
}

TEST_F(PracticeViewTest, ABannerRaisesTheArrowsAndPanelsByItsHeightInLayoutUnits) {
    Harness h(content_.options(1350, 2400));
    ASSERT_NE(exam::AdControl::control, nullptr);
    // Shown before the practice screen opens, so that its height is there when the arrows and
    // panels are placed.
    exam::AdControl::control->ShowBannerAD();
    h.waitSeconds(1.0);
    // On a phone of 514 dp across the banner is 50 dp, 131 pixels at 420 dpi.
    const int banner = exam::AdControl::control->bannerHeight();
    // The sums below rest on this number, so the test ends here if it differs. 50 * 2.625 is
    // 131.25, which gives 131 whole pixels.
    ASSERT_EQ(banner, 131);
    ASSERT_TRUE(openPractice(h));
    const GameControl& gc = *GameControl::control;
    // At 420 dpi a pixel is one unit of the page, which counts in dp (2.625 units a dp).
    const float b = static_cast<float>(banner);
    const float arrowHeight = 55.0f * platform::Scene::kReferenceUnitsPerDp;
    for (const auto& [arrow, x] : {std::pair{gc.chrome().NavLeft.get(), -350.0f},
                                   std::pair{gc.chrome().NavRight.get(), 350.0f}}) {
        EXPECT_EQ(arrow->transform().anchoredPosition.x, x);
        // With 131 for the banner the arrows stand at 151, and the panels below start at 131 +
        // 169.375 = 300.375.
        EXPECT_FLOAT_EQ(arrow->transform().anchoredPosition.y, b + 20.0f);
    }
    EXPECT_FLOAT_EQ(gc.chrome().PanelQuestion->transform().offsetMin().y,
                    b + 20.0f + arrowHeight + 5.0f);
    EXPECT_FLOAT_EQ(gc.chrome().PanelReview->transform().offsetMin().y,
                    b + 20.0f + arrowHeight + 5.0f);
}

TEST_F(PracticeViewTest, TheScreensMenuButtonAndSwipeIconDriveTheBarsAndSwiping) {
    Harness h(content_.options());
    ASSERT_TRUE(openPractice(h));
    // The starting places are kept because the checks below are about how far things move, not
    // where the layout puts them.
    const float ui = localY(h, "UI");
    const float ui2 = localY(h, "UI2");
    const float panelTop = GameControl::control->chrome().PanelQuestion->transform().offsetMax().y;
    ASSERT_TRUE(h.tap("showMenu"));
    // The bars slide, so their place is read after half a second and not right after the tap.
    h.waitSeconds(0.5);
    EXPECT_EQ(localY(h, "UI"), ui + 350.0f);
    EXPECT_EQ(localY(h, "UI2"), ui2 + 350.0f);
    // The panel grows into the space the bars leave, but by less than their 350, since the menu
    // button stays on the screen and needs its room.
    EXPECT_EQ(GameControl::control->chrome().PanelQuestion->transform().offsetMax().y,
              panelTop + 350.0f - exam::TapDetect::kMenuButtonRoom);
    EXPECT_EQ(pictureOf(h, "showMenu"), "icon-menu-down");
    ASSERT_TRUE(h.tap("showMenu"));
    h.waitSeconds(0.5);
    // Compared with the first reading, so a slide that came back short would show.
    EXPECT_EQ(localY(h, "UI"), ui);
    EXPECT_EQ(GameControl::control->chrome().PanelQuestion->transform().offsetMax().y, panelTop);

    ASSERT_TRUE(h.tap("clickSwipeIcon"));
    EXPECT_FALSE(exam::Settings::control->canSwipe);
    EXPECT_EQ(pictureOf(h, "clickSwipeIcon"), "icon-swipe-off");
    // The icon and the setting could both change without effect, so a real swipe is tried in each
    // state: page 1 stays now, and page 2 follows once swiping is on again.
    ASSERT_TRUE(swipeQuestionArea(h, {-300.0f, 0.0f}));
    EXPECT_EQ(page(), 1);
    ASSERT_TRUE(h.tap("clickSwipeIcon"));
    EXPECT_EQ(pictureOf(h, "clickSwipeIcon"), "icon-swipe");
    ASSERT_TRUE(swipeQuestionArea(h, {-300.0f, 0.0f}));
    EXPECT_EQ(page(), 2);
}

}  // namespace
}  // namespace testing_support
