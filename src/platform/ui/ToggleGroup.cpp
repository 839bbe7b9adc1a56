/*
 * Keeps the list of toggles that exclude each other and turns the rest off when one goes on.
 * Toggles enter and leave through Toggle::setGroup, and Toggle::apply asks allowSwitchOff before
 * one goes off. Nothing here turns a toggle on, so a group can start with none on.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/ComponentType.h"
#include "platform/ui/Toggle.h"

namespace platform {

void ToggleGroup::describe(ComponentDescriber<ToggleGroup>& d) {
    d.field("allowSwitchOff", &ToggleGroup::setAllowSwitchOff);
}

bool ToggleGroup::anyOn() const {
    return std::any_of(members_.begin(), members_.end(),
                       [](const Handle<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::members() const {
    std::vector<Toggle*> result;
    for (const Handle<Toggle>& member : members_) {
        if (member) {
            result.push_back(member.get());
        }
    }
    return result;
}

// Members are not copied: copied toggles join a group through their own remap.
std::unique_ptr<Component> ToggleGroup::clone() const {
    auto copy = std::make_unique<ToggleGroup>();
    copy->allowSwitchOff_ = allowSwitchOff_;
    return copy;
}

void ToggleGroup::join(Toggle& toggle) {
    // Handles of toggles that are gone are dropped here, so the list does not fill up with them.
    std::erase_if(members_, [](const Handle<Toggle>& t) { return !t; });
    members_.emplace_back(&toggle);
}

void ToggleGroup::leave(const Toggle& toggle) {
    std::erase_if(members_, [&](const Handle<Toggle>& t) { return !t || t.get() == &toggle; });
}

// The others go off (running their handlers) before the new one's handler runs.
void ToggleGroup::turnedOn(const Toggle& toggle) {
    // members() builds a separate list, so a handler that makes a toggle join or leave does not
    // change the one being walked.
    for (Toggle* other : members()) {
        if (other != &toggle && other->isOn()) {
            // Set directly, since apply would refuse to turn a member off without allowSwitchOff.
            other->isOn_ = false;
            other->showCheckMark();
            other->markChanged();
            other->onValueChanged_.invoke();
        }
    }
}

}  // namespace platform
