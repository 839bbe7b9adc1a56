/*
 * Opens the practice screen in a harness and drives its enlarged picture, first by calling
 * EnlargeImage with chosen sizes and then by taps and a pinch as a user would. The tests read the
 * result from the element's size, rotation and scale and from the captured log, which names the
 * case chosen. They reach the screen through the shared GameControl::control, so openPractice has
 * to succeed before anything else is asked of it. The last test follows the ad banner, which must
 * not take taps while a picture is enlarged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ads/AdControl.h"
#include "platform/io/LogCapture.h"
#include "platform/script/Gestures.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "practice/GameControl.h"
#include "practice/PageChrome.h"
#include "support/Harness.h"
#include "view/ViewFixture.h"

namespace testing_support {
namespace {

using exam::GameControl;

// Needs an open practice screen. It still works after CloseImage, which is how a test reads the
// scale of a closed picture.
platform::Element& enlarged() {
    return *GameControl::control->chrome().CurrentEnlargeImage;
}

// All three elements must be found, so false means that at least one is gone, not that all are.
bool viewOpen(Harness& h) {
    return h.find("canvasImage") != nullptr && h.find("EnlargeImagePanel") != nullptr &&
           h.find("ImageUI") != nullptr;
}

class ImageEnlargeTest : public ::testing::Test {
protected:
    PracticeContent content_;
};

TEST_F(ImageEnlargeTest, PicturesFitThePortraitScreenAndLandscapeOnesAreTurned) {
    struct Case {
        float w, h;
        const char* caseText;
        float width, height, angle;
    };
    // The limits are 16:9 and 9:16. 2000 x 1000 is wider than 16:9, so its width becomes 1920 and
    // its height 1000 * 1920 / 2000 = 960, turned by 90 degrees. 1920 x 1080 is exactly 16:9 and
    // still falls under Case 2, which sets the height to 1080. Upright, 980 x 1300 gets the width
    // 1080 and a height of 1432.65, cut to 1432.
    const Case cases[] = {
        {2000, 1000, "Case 1", 1920, 960, 90},  {1600, 1000, "Case 2", 1728, 1080, 90},
        {1920, 1080, "Case 2", 1920, 1080, 90}, {1000, 2000, "Case 3", 960, 1920, 0},
        {1000, 1000, "Case 4", 1080, 1080, 0},  {980, 1300, "Case 4", 1080, 1432, 0},
        {1080, 1920, "Case 4", 1080, 1920, 0},
    };
    Harness h(content_.options());
    ASSERT_TRUE(openPractice(h));
    for (const Case& c : cases) {
        // A new capture for each case, so the count of 1 below is about this case alone.
        platform::LogCapture log;
        // The two numbers passed decide the shape, not the file, so one picture name serves for
        // all cases.
        GameControl::control->EnlargeImage("Q3-1", c.w, c.h);
        h.frames(1);
        const std::string what = std::to_string(c.w) + " x " + std::to_string(c.h);
        EXPECT_TRUE(viewOpen(h)) << what;
        EXPECT_EQ(log.count(c.caseText), 1u) << what;
        EXPECT_EQ(enlarged().size(), (platform::Vec2{c.width, c.height})) << what;
        EXPECT_EQ(enlarged().transform().rotationZ, c.angle) << what;
        EXPECT_EQ(enlarged().get<platform::Image>()->resourceName(), "Q3-1");
        GameControl::control->CloseImage();
    }
}

TEST_F(ImageEnlargeTest, APictureWithoutSizeOpensNothing) {
    Harness h(content_.options());
    ASSERT_TRUE(openPractice(h));
    platform::LogCapture log;
    GameControl::control->EnlargeImage("Q3-1", 980.0f, 0.0f);
    // NaN compares false with every number, so a check for zero or less would let it through by
    // itself.
    GameControl::control->EnlargeImage("Q3-1", NAN, 400.0f);
    h.frames(1);
    EXPECT_FALSE(viewOpen(h));
    EXPECT_EQ(log.count("Cannot enlarge image Q3-1: it has no size"), 2u);
}

TEST_F(ImageEnlargeTest, ATapOpensTheInlinePictureThatButtonsAndPinchZoomAndCloseResets) {
    Harness h(content_.options());
    ASSERT_TRUE(openPractice(h));
    GameControl::control->forward();
    GameControl::control->forward();  // page 3 shows the picture Q3-1
    h.frames(2);
    const platform::Element* inline_ = h.find("QuestionImage");
    ASSERT_NE(inline_, nullptr);
    const platform::Vec2 laidOut = inline_->size();

    platform::LogCapture log;
    ASSERT_TRUE(h.tap("QuestionImage"));
    ASSERT_TRUE(viewOpen(h));
    const std::vector<std::string> lines = log.lines();
    const auto width = std::find(lines.begin(), lines.end(), "980");  // then height and name
    // find gives end() when no line is "980", which makes the distance 0, so this also guards the
    // reads of width[1] and width[2].
    ASSERT_GE(lines.end() - width, 3);
    EXPECT_EQ(width[1], "420");  // the picture is drawn 980 x 420
    EXPECT_EQ(width[2], "Q3-1");
    EXPECT_TRUE(log.contains("Case 1"));  // 980 x 420 is wider than 16:9
    // Laid out at 980 x 420, the height is 420 * 1920 / 980 = 822.86, cut to 822.
    EXPECT_EQ(enlarged().size(),
              (platform::Vec2{1920.0f, std::trunc(laidOut.y * 1920.0f / laidOut.x)}));
    EXPECT_EQ(enlarged().transform().rotationZ, 90.0f);

    ASSERT_TRUE(h.tap("ZoomInImage"));
    ASSERT_TRUE(h.tap("ZoomInImage"));
    EXPECT_NEAR(enlarged().transform().localScale.x, 1.2f, 1e-5f);
    EXPECT_NEAR(enlarged().transform().localScale.y, 1.2f, 1e-5f);
    // The pinch adds to the scale that the buttons left: two taps of 0.1 made it 1.2, and a pinch
    // of 100 adds 0.5.
    ASSERT_TRUE(h.pinch("EnlargeImage", 100.0f));
    EXPECT_NEAR(enlarged().transform().localScale.x, 1.7f, 1e-4f);

    ASSERT_TRUE(h.tap("CloseImage"));
    EXPECT_FALSE(viewOpen(h));
    EXPECT_EQ(enlarged().transform().localScale, (platform::Vec3{1.0f, 1.0f, 1.0f}));

    ASSERT_TRUE(h.tap("QuestionImage"));
    ASSERT_TRUE(viewOpen(h));
    EXPECT_EQ(enlarged().transform().localScale.x, 1.0f);
    // Ten steps of 0.1 down from 1 end at 0, within the rounding of the float sums.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(h.tap("ZoomOutImage"));
    }
    EXPECT_NEAR(enlarged().transform().localScale.x, 0.0f, 1e-5f);  // the buttons have no bounds
}

TEST_F(ImageEnlargeTest, ScreenshotsOfThePageAndItsEnlargedPicture) {
    Harness h(content_.options());
    exam::AdControl::control->ShowBannerAD();
    ASSERT_TRUE(openPractice(h));
    GameControl::control->forward();
    GameControl::control->forward();
    h.waitSeconds(3.5);  // the swipe hint has gone
    const std::filesystem::path dir = VIEW_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    // No pixels are compared here; the test asks just that screenshot() returns true.
    EXPECT_TRUE(h.screenshot(dir / "page-with-picture.png"));
    ASSERT_TRUE(h.tap("QuestionImage"));
    h.frames(2);
    EXPECT_TRUE(h.screenshot(dir / "enlarged-picture.png"));
    ASSERT_TRUE(h.tap("CloseImage"));
    ASSERT_TRUE(h.tap("showMenu"));
    h.waitSeconds(0.5);
    EXPECT_TRUE(h.screenshot(dir / "title-bars-hidden.png"));
    // The second tap brings the title bars back, so the last screenshot shows them with swiping
    // off.
    ASSERT_TRUE(h.tap("showMenu"));
    ASSERT_TRUE(h.tap("clickSwipeIcon"));
    h.waitSeconds(0.5);
    EXPECT_TRUE(h.screenshot(dir / "swiping-off.png"));
}

// Taps the bottom edge of the screen, where the banner shows; whether its store link opened.
bool bannerTaken(Harness& h) {
    // Started just before the tap, so a link opened by an earlier tap is not counted.
    platform::LogCapture log;
    h.play(platform::Gestures::tap({540.0f, 10.0f}));
    const auto lines = log.lines();
    return std::any_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return line.starts_with("Open URL"); });
}

TEST_F(ImageEnlargeTest, TheBannerIsHiddenWhileAPictureIsEnlarged) {
    Harness h(content_.options());
    exam::AdControl::control->ShowBannerAD();
    ASSERT_TRUE(openPractice(h));
    GameControl::control->forward();
    GameControl::control->forward();
    h.waitSeconds(1.0);
    // Without this check the refusal below would prove nothing, since a banner that never showed
    // is not taken either.
    ASSERT_TRUE(bannerTaken(h));
    ASSERT_TRUE(h.tap("QuestionImage"));
    ASSERT_TRUE(viewOpen(h));
    EXPECT_FALSE(bannerTaken(h));
    ASSERT_TRUE(h.tap("CloseImage"));
    EXPECT_TRUE(bannerTaken(h));
}

}  // namespace
}  // namespace testing_support
