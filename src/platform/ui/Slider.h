#pragma once

#include <memory>

#include "platform/ui/Component.h"
#include "platform/ui/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Signal.h"

namespace platform {

class Element;

// A value between min and max, left to right. A new value runs onValueChanged at once;
// setting the value it already has runs nothing. Pressing or dragging moves it.
class Slider : public Component, public PointerDownHandler, public DragHandler {
public:
    static constexpr const char* kTypeName = "Slider";
    static constexpr unsigned kKind = kControlKind;
    // The fields a layout file may set (docs/layout-format.md).
    static void describe(ComponentDescriber<Slider>& d);

    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool whole);
    float normalizedValue() const;
    Signal& onValueChanged() { return onValueChanged_; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);

    Element* handle() const { return handle_.get(); }
    void setHandle(Element* handle);
    Element* fill() const { return fill_.get(); }
    void setFill(Element* fill);

    void onPointerDown(PointerData& event) override;
    void onBeginDrag(PointerData&) override {}
    void onDrag(PointerData& event) override;
    void onEndDrag(PointerData&) override {}

    std::unique_ptr<Component> clone() const override { return std::make_unique<Slider>(*this); }
    unsigned kind() const override { return kKind; }
    void remap(const CloneMap& map) override;

private:
    void apply(float value, bool notify);
    float clampValue(float value) const;
    void moveFromPointer(Vec2 position);
    void placeParts();

    Signal onValueChanged_;
    Handle<Element> handle_;
    Handle<Element> fill_;
    // min_ may be larger than max_, which makes the value fall from left to right.
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    bool interactable_ = true;
};

}  // namespace platform
