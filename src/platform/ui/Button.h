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
    // The fields a layout file may set (docs/layout-format.md).
    static void describe(ComponentDescriber<Button>& d);

    Signal& onClick() { return onClick_; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    void click();

    void onPointerClick(PointerData& event) override;
    std::unique_ptr<Component> clone() const override { return std::make_unique<Button>(*this); }
    void remap(const CloneMap& map) override { onClick_.remap(map); }

private:
    Signal onClick_;
    bool interactable_ = true;
};

}  // namespace platform
