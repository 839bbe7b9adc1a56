/*
 * Checks the event lists that Gestures builds, without a runtime to play them: the outer list has
 * one entry per frame, the inner one that frame's events, one for each finger.
 */
#include "platform/script/Gestures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

TEST(Gestures, TapPressesAndReleasesOnTwoFrames) {
    const auto frames = Gestures::tap({5, 6});
    ASSERT_EQ(frames.size(), 2U);
    EXPECT_EQ(frames[0][0].pointer.phase, PointerPhase::Down);
    EXPECT_EQ(frames[1][0].pointer.phase, PointerPhase::Up);
    EXPECT_EQ(frames[1][0].pointer.position, (Vec2{5, 6}));
}

TEST(Gestures, DragMovesInEqualStepsAndEndsOnTarget) {
    const auto frames = Gestures::drag({0, 0}, {120, -60}, 6);
    ASSERT_EQ(frames.size(), 8U);  // down, 6 moves, up
    EXPECT_EQ(frames[1][0].pointer.phase, PointerPhase::Move);
    // Six equal steps over 120 pixels are 20 each.
    EXPECT_FLOAT_EQ(frames[1][0].pointer.position.x, 20.0f);
    // Index 0 is the press, so index 6 is the last move.
    EXPECT_EQ(frames[6][0].pointer.position, (Vec2{120, -60}));
    EXPECT_EQ(frames[7][0].pointer.phase, PointerPhase::Up);
    EXPECT_EQ(frames[7][0].pointer.position, (Vec2{120, -60}));
    EXPECT_EQ(Gestures::drag({0, 0}, {1, 1}, 0).size(), 3U);  // at least one move
}

// Expects two events in the frame and measures along x only.
float gap(const std::vector<InputEvent>& frame) {
    return std::fabs(frame[1].pointer.position.x - frame[0].pointer.position.x);
}

TEST(Gestures, PinchMovesTwoFingersApartOrTogether) {
    const auto apart = Gestures::pinch({100, 100}, 80.0f, 4);
    ASSERT_EQ(apart.front().size(), 2U);
    EXPECT_EQ(apart.front()[0].pointer.id, 1);
    EXPECT_EQ(apart.front()[1].pointer.id, 2);
    // The amount is the whole change of the gap, not the change per step.
    EXPECT_FLOAT_EQ(gap(apart.back()) - gap(apart.front()), 80.0f);
    EXPECT_FLOAT_EQ(apart.back()[0].pointer.position.x + apart.back()[1].pointer.position.x,
                    200.0f);  // about the centre
    const auto together = Gestures::pinch({100, 100}, -500.0f, 4);
    EXPECT_FLOAT_EQ(gap(together.front()) - gap(together.back()), 500.0f);
    // The starting gap has to be wider than 500 for this to hold, so that the fingers do not meet.
    EXPECT_GT(gap(together.back()), 0.0f);
}

}  // namespace
}  // namespace platform
