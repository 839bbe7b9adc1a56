#pragma once

#include "platform/runtime/Behaviour.h"

namespace exam {

// Zooms the enlarged picture by pinching, after every frame's updates while the view shows.
// The limits are soft: a frame may carry the scale past them, and from there only a pinch
// back towards the range has an effect.
class UIZoomImage : public platform::BehaviourOf<UIZoomImage> {
public:
    static constexpr const char* kTypeName = "UIZoomImage";
    static void describe(platform::Describer<UIZoomImage>&) {}

    static constexpr float kScalePerPixel = 0.005f;
    static constexpr float kSmallestScale = 0.5f;
    static constexpr float kLargestScale = 3.0f;

    // Whether a change of finger gap `delta` may change the scale `scale`.
    static bool pinchApplies(float scale, float delta);

    void afterUpdate(float deltaTime) override;
};

}  // namespace exam
