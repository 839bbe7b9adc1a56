#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "practice/GameControl.h"
#include "support/Harness.h"
#include "view/ViewFixture.h"

namespace testing_support {
namespace {

struct Shown {
    platform::Vec2 laidOut;  // layout units
    int pixels = 0;          // width of the file loaded
};

// Page 3 of the sample exam shows Q3-1, drawn 980 x 420 (Q3-1.png) and 1960 x 840 (@2x).
Shown exhibitOfPage3(const PracticeContent& content, int width, int height) {
    Harness h(content.options(width, height));
    EXPECT_TRUE(openPractice(h));
    exam::GameControl::control->forward();
    exam::GameControl::control->forward();
    h.frames(2);
    const platform::Element* image = h.find("QuestionImage");
    if (image == nullptr || image->get<platform::Image>()->picture() == nullptr) {
        ADD_FAILURE() << "no picture on page 3 at " << width << "x" << height;
        return {};
    }
    return {image->size(), image->get<platform::Image>()->picture()->width()};
}

TEST(PictureDensityPage, APhoneScreenDrawsTheDenserFileAtTheSameLayoutSize) {
    PracticeContent content;
    const Shown desktop = exhibitOfPage3(content, 1080, 1920);
    // A denser screen of the same shape, so the page is laid out the same width.
    const Shown phone = exhibitOfPage3(content, 1440, 2560);
    EXPECT_EQ(desktop.pixels, 980);
    EXPECT_EQ(phone.pixels, 1960);
    EXPECT_EQ(desktop.laidOut, (platform::Vec2{980, 420}));
    EXPECT_EQ(phone.laidOut, desktop.laidOut);
}

}  // namespace
}  // namespace testing_support
