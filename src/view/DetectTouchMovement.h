#pragma once

namespace platform {
class Input;
}

namespace exam {

// How far the gap between two fingers changed since the previous frame. Holds the measure of
// the last Calculate only.
class DetectTouchMovement {
public:
    DetectTouchMovement() = delete;

    static constexpr float minPinchDistance = 0.0f;  // pixels
    static constexpr float pinchRatio = 1.0f;

    static float pinchDistance;       // pixels between the two fingers; 0 without a pinch
    static float pinchDistanceDelta;  // change since the previous frame, > 0 when spreading

    static void Calculate(const platform::Input& input);
};

}  // namespace exam
