/*
 * Plays two-finger gestures on the enlarged picture and reads back its scale. The scale changes by
 * 0.005 for each pixel the fingers move apart or together, as long as it is within soft limits of
 * 0.5 and 3. The tests cover the plain sum, the behaviour at and beyond the limits, and which sets
 * of fingers count as a pinch.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/script/Gestures.h"
#include "platform/ui/Element.h"
#include "support/Harness.h"
#include "view/DetectTouchMovement.h"
#include "view/ViewFixture.h"

namespace testing_support {
namespace {

using platform::Gestures;
using platform::PointerPhase;

float scaleOf(Harness& h) {
    return h.find("EnlargeImage")->transform().localScale.x;
}

// Writes the transform directly, past the limits of the gesture, so a case can start at 3.2 or
// 0.4.
void setScale(Harness& h, float s) {
    h.find("EnlargeImage")->editTransform().localScale = {s, s, 1.0f};
}

// Fingers pressed at `from`, moved once to `to`; a finger at the same place in both stays put.
Gestures::Frames fingers(const std::vector<platform::Vec2>& from,
                         const std::vector<platform::Vec2>& to) {
    // Three frames: all down, the moves, all up. `to` needs an entry for each one in `from`, and a
    // finger that stays put sends no move event.
    Gestures::Frames frames(3);
    for (std::size_t i = 0; i < from.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        frames[0].push_back(Gestures::pointer(PointerPhase::Down, from[i], id));
        if (!(to[i] == from[i])) {
            frames[1].push_back(Gestures::pointer(PointerPhase::Move, to[i], id));
        }
        frames[2].push_back(Gestures::pointer(PointerPhase::Up, to[i], id));
    }
    return frames;
}

class PinchZoomTest : public ::testing::Test {
protected:
    ViewFixture fixture_;
};

TEST_F(PinchZoomTest, SpreadingBy100PixelsAddsHalfTheScaleAndClosingTakesItAway) {
    Harness h(fixture_.options());
    ASSERT_TRUE(h.opened().ok()) << h.opened().message();
    ASSERT_TRUE(h.pinch("EnlargeImage", 100.0f));
    EXPECT_NEAR(scaleOf(h), 1.5f, 1e-4f);
    EXPECT_NEAR(h.find("EnlargeImage")->transform().localScale.y, 1.5f, 1e-4f);
    EXPECT_EQ(h.find("EnlargeImage")->transform().localScale.z, 1.0f);
    // Scales add up across gestures: 1.5 - 60 * 0.005 = 1.2.
    ASSERT_TRUE(h.pinch("EnlargeImage", -60.0f));
    EXPECT_NEAR(scaleOf(h), 1.2f, 1e-4f);
}

// The limit is tested before a step, not after it, so the last step may overshoot. From 2.9, a 100
// pixel spread adds 0.0417 a frame: 2.942, 2.983, 3.025, and then the other nine frames do
// nothing. Going down from 0.6 it likewise stops after three steps, at 0.475.
TEST_F(PinchZoomTest, TheLimitsAreSoftAndOnlyAPinchBackIntoTheRangeActsBeyondThem) {
    struct Case {
        float start;
        float pixels;
        float expected;
    };
    // A pinch of p pixels goes in 12 equal frames, each of 0.005 * p / 12.
    const Case cases[] = {
        {3.0f, 40.0f, 3.0f},
        {3.0f, -40.0f, 2.8f},
        {3.2f, -40.0f, 3.0f},
        {0.5f, -40.0f, 0.5f},
        {0.5f, 40.0f, 0.7f},
        {0.4f, 40.0f, 0.6f},
        {2.9f, 100.0f, 2.9f + 3 * 0.5f / 12},
        {0.6f, -100.0f, 0.6f - 3 * 0.5f / 12},
    };
    Harness h(fixture_.options());
    ASSERT_TRUE(h.opened().ok()) << h.opened().message();
    for (const Case& c : cases) {
        setScale(h, c.start);
        ASSERT_TRUE(h.pinch("EnlargeImage", c.pixels));
        EXPECT_NEAR(scaleOf(h), c.expected, 1e-4f) << c.start << " pinched by " << c.pixels;
    }
}

TEST_F(PinchZoomTest, OnlyExactlyTwoFingersOfWhichOneMovesCount) {
    Harness h(fixture_.options());
    ASSERT_TRUE(h.opened().ok()) << h.opened().message();
    // The first two fingers spread by 40 pixels, which would zoom if the third were not down.
    h.play(fingers({{400, 900}, {600, 900}, {500, 1100}}, {{380, 900}, {620, 900}, {500, 1100}}));
    EXPECT_EQ(scaleOf(h), 1.0f) << "three fingers";
    h.play(fingers({{400, 900}, {600, 900}}, {{400, 900}, {600, 900}}));
    EXPECT_EQ(scaleOf(h), 1.0f) << "two still fingers";
    EXPECT_EQ(exam::DetectTouchMovement::pinchDistance, 0.0f);
    // The distance grows from 200 to 250 pixels in one frame, so 50 * 0.005 = 0.25 is added.
    h.play(fingers({{400, 900}, {600, 900}}, {{400, 900}, {650, 900}}));
    EXPECT_NEAR(scaleOf(h), 1.25f, 1e-4f) << "one finger moved 50 pixels away";
}

}  // namespace
}  // namespace testing_support
