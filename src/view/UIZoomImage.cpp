/*
 * Turns the frame's change in finger gap into a new scale for the element named EnlargeImage;
 * without that element, a pinch or an allowed direction the scale stays.
 */
#include "view/UIZoomImage.h"

#include "platform/runtime/Runtime.h"
#include "view/DetectTouchMovement.h"

namespace exam {

bool UIZoomImage::pinchApplies(float scale, float delta) {
    if (scale > kSmallestScale && scale < kLargestScale) {
        return true;
    }
    return (scale >= kLargestScale && delta < 0.0f) || (scale <= kSmallestScale && delta > 0.0f);
}

void UIZoomImage::afterUpdate(float) {
    DetectTouchMovement::Calculate(runtime().input());
    const float d = DetectTouchMovement::pinchDistanceDelta;
    platform::Element* picture = runtime().find("EnlargeImage");
    if (picture == nullptr || d == 0.0f || !pinchApplies(picture->transform().localScale.x, d)) {
        return;
    }
    platform::Vec3& scale = picture->editTransform().localScale;
    // A gap grown by 40 adds 0.005 * 40 = 0.2 to both axes.
    scale.x += kScalePerPixel * d;
    scale.y += kScalePerPixel * d;
}

}  // namespace exam
