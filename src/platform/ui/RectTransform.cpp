/*
 * Turns anchors, pivot, position and size into rectangles and back. Only the anchored position and
 * the size delta are stored; the corner offsets are computed from them on each call, so the offset
 * setters rewrite both. rectIn passes those offsets to anchoredRect and then applies the width and
 * height limits, and ownRect takes its size from that result.
 */
#include "platform/ui/RectTransform.h"

namespace platform {

Vec2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1.0f - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1.0f - pivot.y)};
}

void RectTransform::setOffsetMin(Vec2 value) {
    // The opposite corner has to be read before either field changes, as it is derived from both.
    // With position 0, size 100 and pivot 0.5 the corners are -50 and 50; setting the lower one to
    // -20 gives size 70 and position 15, and the upper one stays 50.
    const Vec2 max = offsetMax();
    sizeDelta = {max.x - value.x, max.y - value.y};
    anchoredPosition = {value.x + sizeDelta.x * pivot.x, value.y + sizeDelta.y * pivot.y};
}

void RectTransform::setOffsetMax(Vec2 value) {
    const Vec2 min = offsetMin();
    sizeDelta = {value.x - min.x, value.y - min.y};
    anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

Rect anchoredRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin,
                  Vec2 offsetMax) {
    const float left = parent.x + anchorMin.x * parent.w + offsetMin.x;
    const float bottom = parent.y + anchorMin.y * parent.h + offsetMin.y;
    const float right = parent.x + anchorMax.x * parent.w + offsetMax.x;
    const float top = parent.y + anchorMax.y * parent.h + offsetMax.y;
    return {left, bottom, right - left, top - bottom};
}

Rect RectTransform::rectIn(const Rect& parent) const {
    Rect r = anchoredRect(parent, anchorMin, anchorMax, offsetMin(), offsetMax());
    if (maxWidth > 0.0f && r.w > maxWidth) {
        // Keeps the pivot's point in place: 1000 wide limited to 600 with pivot 0.5 moves the left
        // edge by 200.
        r.x += (r.w - maxWidth) * pivot.x;
        r.w = maxWidth;
    }
    if (minHeight > 0.0f && r.h < minHeight) {
        r.y -= (minHeight - r.h) * pivot.y;
        r.h = minHeight;
    }
    return r;
}

namespace {

// The point between the anchors that the anchored position is measured from.
Vec2 anchorReference(const RectTransform& t, const Rect& parent) {
    const float ax = t.anchorMin.x + (t.anchorMax.x - t.anchorMin.x) * t.pivot.x;
    const float ay = t.anchorMin.y + (t.anchorMax.y - t.anchorMin.y) * t.pivot.y;
    return {parent.x + ax * parent.w, parent.y + ay * parent.h};
}

}  // namespace

Vec2 RectTransform::localPositionIn(const Rect& parent) const {
    // The limits of rectIn play no part here, since they leave the pivot's point where it is.
    const Vec2 ref = anchorReference(*this, parent);
    return {ref.x + anchoredPosition.x, ref.y + anchoredPosition.y};
}

void RectTransform::setLocalPositionIn(const Rect& parent, Vec2 position) {
    const Vec2 ref = anchorReference(*this, parent);
    anchoredPosition = {position.x - ref.x, position.y - ref.y};
}

Rect RectTransform::ownRect(const Rect& parent) const {
    const Rect r = rectIn(parent);
    return {-pivot.x * r.w, -pivot.y * r.h, r.w, r.h};
}

void RectTransform::setSizeIn(const Rect& parent, Vec2 size) {
    // The anchors' span already supplies part of the size: between anchors 0 and 1 in a parent 400
    // wide, a width of 300 is stored as -100.
    sizeDelta = {size.x - (anchorMax.x - anchorMin.x) * parent.w,
                 size.y - (anchorMax.y - anchorMin.y) * parent.h};
}

}  // namespace platform
