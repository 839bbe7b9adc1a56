/*
 * Measures a two-finger pinch from a single frame's touches. Calculate clears both shared results
 * first, so any early return reads as no pinch; callers must run it before reading them.
 */
#include "view/DetectTouchMovement.h"

#include <cmath>

#include "platform/runtime/Input.h"

namespace exam {
namespace {

float distance(platform::Vec2 a, platform::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

platform::Vec2 previousPosition(const platform::Touch& t) {
    return {t.position.x - t.deltaPosition.x, t.position.y - t.deltaPosition.y};
}

}  // namespace

float DetectTouchMovement::pinchDistance = 0.0f;
float DetectTouchMovement::pinchDistanceDelta = 0.0f;

void DetectTouchMovement::Calculate(const platform::Input& input) {
    pinchDistance = 0.0f;
    pinchDistanceDelta = 0.0f;
    if (input.touchCount() != 2) {
        return;
    }
    const platform::Touch& t1 = input.touch(0);
    const platform::Touch& t2 = input.touch(1);
    if (!t1.moved && !t2.moved) {
        return;
    }
    pinchDistance = distance(t1.position, t2.position);
    // The old gap is rebuilt from each touch's delta, so nothing is stored between frames. A gap
    // growing from 100 to 130 pixels gives 30, and shrinking gives a negative value.
    pinchDistanceDelta = pinchDistance - distance(previousPosition(t1), previousPosition(t2));
    if (std::fabs(pinchDistanceDelta) > minPinchDistance) {
        pinchDistanceDelta *= pinchRatio;
    } else {
        // An unchanged gap, as when both fingers move in parallel, also clears the distance.
        pinchDistance = 0.0f;
        pinchDistanceDelta = 0.0f;
    }
}

}  // namespace exam
