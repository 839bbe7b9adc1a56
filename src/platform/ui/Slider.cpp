/*
 * Turns a pointer position or a value set by code into a number within a range, and shows it by
 * moving the anchors of a handle and a fill. Value changes go through apply, which limits the
 * value, stores it, places the parts and only then runs the handlers, so these see the finished
 * state.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/CloneMap.h"
#include "platform/ui/ComponentType.h"
#include "platform/ui/Element.h"

namespace platform {

void Slider::describe(ComponentDescriber<Slider>& d) {
    // The value is set even when the file leaves it out, so that it is kept inside the range.
    d.field("min", [](Slider& s, float min) { s.setRange(min, s.maxValue()); })
        .field("max", [](Slider& s, float max) { s.setRange(s.minValue(), max); })
        .field("value", &Slider::setValueWithoutNotify, 0.0f)
        .field("wholeNumbers", &Slider::setWholeNumbers)
        .field("interactable", &Slider::setInteractable)
        .reference("handle",
                   [](Slider& s, Element& handle) {
                       s.setHandle(&handle);
                       return std::string();
                   })
        .reference("fill",
                   [](Slider& s, Element& fill) {
                       s.setFill(&fill);
                       return std::string();
                   })
        .signal("onValueChanged", &Slider::onValueChanged);
}

// Blocks the pointer only; code can still set the value.
void Slider::setInteractable(bool interactable) {
    if (interactable != interactable_) {
        interactable_ = interactable;
        markChanged();
    }
}

void Slider::setValue(float value) {
    apply(value, true);
}

void Slider::setValueWithoutNotify(float value) {
    apply(value, false);
}

float Slider::clampValue(float value) const {
    // The bounds are sorted because std::clamp needs low <= high, and setting min and max one at a
    // time can cross them: min = 5 while max is still 1 limits the value to 1 to 5 until max
    // follows.
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_) {
        v = std::round(v);
    }
    return v;
}

void Slider::apply(float value, bool notify) {
    const float v = clampValue(value);
    // Compared after limiting, so asking for 5 on a 0 to 1 slider that stands at 1 changes nothing
    // and runs no handler.
    if (v == value_) {
        return;
    }
    value_ = v;
    placeParts();
    markChanged();
    if (notify) {
        onValueChanged_.invoke();
    }
}

void Slider::setRange(float min, float max) {
    min_ = min;
    max_ = max;
    // Needed before apply, which returns early when the value still fits: 0.5 stays 0.5 as the
    // range grows from 0 to 1 into 0 to 2, yet its place goes from 0.5 to 0.25.
    placeParts();
    apply(value_, true);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    apply(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero. A reversed one works too: 2.5 between
    // min 10 and max 0 gives 0.75.
    return max_ == min_ ? 0.0f : std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setHandle(Element* handle) {
    handle_ = Handle<Element>(handle);
    placeParts();
}

void Slider::setFill(Element* fill) {
    fill_ = Handle<Element>(fill);
    placeParts();
}

// The handle's two horizontal anchors meet at the value's place, while the fill spans from the
// left end to it. Vertical anchors are left alone.
void Slider::placeParts() {
    const float n = normalizedValue();
    if (Element* handle = handle_.get()) {
        RectTransform& t = handle->editTransform();
        t.anchorMin.x = n;
        t.anchorMax.x = n;
    }
    if (Element* fill = fill_.get()) {
        RectTransform& t = fill->editTransform();
        t.anchorMin.x = 0.0f;
        t.anchorMax.x = n;
    }
}

void Slider::moveFromPointer(Vec2 position) {
    if (!interactable_ || !live()) {
        return;
    }
    const Element* handle = handle_.get();
    // The handle's anchors are relative to its parent, so the pointer is measured across that same
    // parent; without one, across the slider.
    const Element* area = handle && handle->parent() ? handle->parent() : &element();
    const Rect r = area->screenRect();
    if (r.w <= 0.0f) {
        return;
    }
    // For an area starting at 100 and 200 wide, a pointer at 150 gives 0.25, which is 2.5 in a
    // range of 0 to 10, or 3 with whole numbers. Beyond the ends it stays at min or max.
    const float t = std::clamp((position.x - r.x) / r.w, 0.0f, 1.0f);
    setValue(min_ + t * (max_ - min_));
}

void Slider::onPointerDown(PointerData& event) {
    if (interactable_) {
        moveFromPointer(event.position);
    }
}

void Slider::onDrag(PointerData& event) {
    if (interactable_) {
        moveFromPointer(event.position);
    }
}

void Slider::remap(const CloneMap& map) {
    onValueChanged_.remap(map);
    handle_ = map.remap(handle_);
    fill_ = map.remap(fill_);
}

}  // namespace platform
