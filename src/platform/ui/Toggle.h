#pragma once

#include <memory>

#include "platform/ui/Component.h"
#include "platform/ui/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Signal.h"

namespace platform {

class Element;
class ToggleGroup;

// An on/off control. Setting a new value runs onValueChanged at once, also from code. The
// check mark element's graphics are shown only while on.
class Toggle : public Component, public PointerClickHandler {
public:
    static constexpr const char* kTypeName = "Toggle";
    // The fields a layout file may set (docs/layout-format.md).
    static void describe(ComponentDescriber<Toggle>& d);

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    Signal& onValueChanged() { return onValueChanged_; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }

    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);
    Element* checkMark() const { return checkMark_.get(); }
    void setCheckMark(Element* mark);

    void onPointerClick(PointerData& event) override;
    std::unique_ptr<Component> clone() const override;
    void remap(const CloneMap& map) override;

protected:
    void onActivated() override;

private:
    friend class ToggleGroup;
    void apply(bool on, bool notify);
    void showCheckMark() const;

    Signal onValueChanged_;
    Handle<ToggleGroup> group_;
    Handle<Element> checkMark_;
    bool isOn_ = false;
    bool interactable_ = true;
};

}  // namespace platform
