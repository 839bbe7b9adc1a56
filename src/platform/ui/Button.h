/*
 * A clickable control: pointer clicks and direct calls both end in click(), and the owner listens
 * through the signal that onClick() hands out.
 */
#pragma once

#include <memory>

#include "platform/ui/Component.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Signal.h"

namespace platform {

// Takes presses; a click runs onClick while interactable.
class Button : public Component, public PointerClickHandler {
public:
    static constexpr const char* kTypeName = "Button";
    static constexpr unsigned kKind = kControlKind;
    // The fields a layout file may set (docs/layout-format.md).
    static void describe(ComponentDescriber<Button>& d);

    Signal& onClick() { return onClick_; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    void click();

    void onPointerClick(PointerData& event) override;
    // Component's copy constructor carries over neither element_ nor live_, so click() on the copy
    // does nothing until it is attached and live.
    std::unique_ptr<Component> clone() const override { return std::make_unique<Button>(*this); }
    unsigned kind() const override { return kKind; }
    void remap(const CloneMap& map) override { onClick_.remap(map); }

private:
    Signal onClick_;
    bool interactable_ = true;
};

}  // namespace platform
