#pragma once

#include "platform/render/Geometry.h"

namespace platform {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const Vec3&) const = default;
};

// Where an element sits in its parent's rectangle, in layout units, y up. The offsets are the
// distances of the lower-left and upper-right corners from their anchors.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};
    float z = 0.0f;
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    float rotationZ = 0.0f;  // degrees, counter-clockwise
    // Greater than 0: the element is never wider than this; a wider rectangle shrinks about
    // its pivot (a card that fills a phone's width but not a tablet's).
    float maxWidth = 0.0f;
    // Greater than 0: the element is never lower than this; a lower rectangle grows about its
    // pivot (a menu that fills a tall screen and scrolls on a short one).
    float minHeight = 0.0f;

    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 value);
    void setOffsetMax(Vec2 value);

    // Every `parent` below is the parent's rectangle in its own space, whose origin is the
    // parent's pivot. rectIn is this element's rectangle in that space.
    Rect rectIn(const Rect& parent) const;
    // The pivot's position relative to the parent's pivot (the local position's x and y).
    Vec2 localPositionIn(const Rect& parent) const;
    void setLocalPositionIn(const Rect& parent, Vec2 position);
    // This element's own rectangle in its own space (origin at the pivot).
    Rect ownRect(const Rect& parent) const;
    // Makes the element width x height while keeping its anchors.
    void setSizeIn(const Rect& parent, Vec2 size);
};

// Godot's anchor rule: each edge is the parent's edge point at the anchor plus the offset.
Rect anchoredRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin,
                  Vec2 offsetMax);

}  // namespace platform
