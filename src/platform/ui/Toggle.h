#pragma once

#include <memory>

#include "platform/render/Geometry.h"
#include "platform/ui/Component.h"
#include "platform/ui/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Signal.h"

namespace platform {

class Element;
class ToggleGroup;

// An on/off control. Setting a new value runs onValueChanged at once, also from code. The
// check mark element's graphics are shown only while on, and while on the element's own fill
// is drawn in the selected colour (a tonal fill that marks the choice beyond its check mark).
class Toggle : public Component, public PointerClickHandler {
public:
    static constexpr const char* kTypeName = "Toggle";
    static constexpr unsigned kKind = kControlKind;
    // The fields a layout file may set (docs/layout-format.md).
    static void describe(ComponentDescriber<Toggle>& d);

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    Signal& onValueChanged() { return onValueChanged_; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    // Drawn instead of the element's own plain fill while on; a clear colour keeps that fill.
    Color selectedFill() const { return selectedFill_; }
    void setSelectedFill(Color fill);
    static Color defaultSelectedFill();

    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);
    Element* checkMark() const { return checkMark_.get(); }
    void setCheckMark(Element* mark);

    void onPointerClick(PointerData& event) override;
    std::unique_ptr<Component> clone() const override;
    unsigned kind() const override { return kKind; }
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
    Color selectedFill_ = defaultSelectedFill();
    bool isOn_ = false;
    bool interactable_ = true;
};

}  // namespace platform
