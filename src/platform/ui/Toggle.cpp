/*
 * Holds an on/off state and keeps its check mark and its group in step with it. Clicks and code
 * both end in apply, which may refuse the change, then stores it, has the group turn the other
 * members off, updates the mark and runs this toggle's handlers last. Group membership is kept on
 * both sides, so changes of group go through setGroup.
 */
#include "platform/ui/Toggle.h"

#include "platform/render/Palette.h"
#include "platform/ui/CloneMap.h"
#include "platform/ui/ComponentType.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::describe(ComponentDescriber<Toggle>& d) {
    d.field("isOn", &Toggle::setIsOnWithoutNotify)
        .field("interactable", &Toggle::setInteractable)
        .field("selectedFill", &Toggle::setSelectedFill)
        .reference("checkMark",
                   [](Toggle& toggle, Element& mark) {
                       toggle.setCheckMark(&mark);
                       return std::string();
                   })
        .reference("group",
                   [](Toggle& toggle, Element& holder) {
                       auto* group = holder.get<ToggleGroup>();
                       // An element without a ToggleGroup leaves the toggle with no group, and the
                       // returned message names that element.
                       toggle.setGroup(group);
                       return group ? std::string()
                                    : "\"" + holder.name() + "\" has no ToggleGroup";
                   })
        .signal("onValueChanged", &Toggle::onValueChanged);
}

Color Toggle::defaultSelectedFill() {
    return Palette::named("selected", Color{0.86f, 0.9f, 0.98f, 1.0f});
}

void Toggle::setInteractable(bool interactable) {
    if (interactable != interactable_) {
        interactable_ = interactable;
        markChanged();  // drawn faded while not
    }
}

void Toggle::setSelectedFill(Color fill) {
    selectedFill_ = fill;
    markChanged();
}

void Toggle::setIsOn(bool on) {
    apply(on, true);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    apply(on, false);
}

// notify silences this toggle's own handlers only: members that the group turns off still run
// theirs.
void Toggle::apply(bool on, bool notify) {
    if (on == isOn_) {
        return;
    }
    ToggleGroup* group = group_.get();
    if (!on && group && !group->allowSwitchOff()) {
        return;  // the one toggle that is on in its group stays on
    }
    // Stored before the group is told, so that handlers of the toggles going off already find this
    // one on.
    isOn_ = on;
    if (on && group) {
        group->turnedOn(*this);
    }
    showCheckMark();
    markChanged();
    if (notify) {
        onValueChanged_.invoke();
    }
}

void Toggle::showCheckMark() const {
    Element* mark = checkMark_.get();
    if (!mark) {
        return;
    }
    // Only graphics on the mark element itself are switched; its children are not visited.
    for (const auto& component : mark->components()) {
        if (auto* image = dynamic_cast<Image*>(component.get())) {
            image->setHidden(!isOn_);
        } else if (auto* label = dynamic_cast<Label*>(component.get())) {
            label->setHidden(!isOn_);
        }
    }
}

void Toggle::setGroup(ToggleGroup* group) {
    // Joining the same group again would list this toggle twice.
    if (ToggleGroup* old = group_.get(); old == group) {
        return;
    } else if (old) {
        old->leave(*this);
    }
    group_ = Handle<ToggleGroup>(group);
    if (group) {
        group->join(*this);
        // A toggle that is already on when it joins wins over the member that was on.
        if (isOn_) {
            group->turnedOn(*this);
        }
    }
}

void Toggle::setCheckMark(Element* mark) {
    checkMark_ = Handle<Element>(mark);
    showCheckMark();
}

void Toggle::onPointerClick(PointerData&) {
    if (interactable_ && live()) {
        // Clicking the toggle that is on in a group without allowSwitchOff has no effect, because
        // apply refuses it.
        setIsOn(!isOn_);
    }
}

// The copy holds the group's handle but is not yet in its member list; remap completes the
// joining.
std::unique_ptr<Component> Toggle::clone() const {
    auto copy = std::make_unique<Toggle>();
    copy->onValueChanged_ = onValueChanged_;
    copy->group_ = group_;
    copy->checkMark_ = checkMark_;
    copy->selectedFill_ = selectedFill_;
    copy->isOn_ = isOn_;
    copy->interactable_ = interactable_;
    return copy;
}

void Toggle::remap(const CloneMap& map) {
    onValueChanged_.remap(map);
    checkMark_ = map.remap(checkMark_);
    const Handle<ToggleGroup> group = map.remap(group_);
    // Cleared first because setGroup returns early for a group it already holds, and would
    // otherwise leave the copy out of the member list when the map gives back the same group. A
    // copy that is on then turns the other members off.
    group_.reset();
    setGroup(group.get());
}

void Toggle::onActivated() {
    // Repeated here because showCheckMark reaches only the graphics present on the mark when it
    // runs.
    showCheckMark();
}

}  // namespace platform
