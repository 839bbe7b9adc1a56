/*
 * Declares Button's layout fields and funnels pointer clicks through click(), which runs the
 * signal only while the button is interactable and live.
 */
#include "platform/ui/Button.h"

#include "platform/ui/ComponentType.h"

namespace platform {

void Button::describe(ComponentDescriber<Button>& d) {
    d.field("interactable", &Button::setInteractable).signal("onClick", &Button::onClick);
}

void Button::setInteractable(bool interactable) {
    // Setting the value it already has marks nothing changed.
    if (interactable != interactable_) {
        interactable_ = interactable;
        markChanged();  // drawn faded while not
    }
}

void Button::click() {
    if (interactable_ && live()) {
        onClick_.invoke();
    }
}

void Button::onPointerClick(PointerData&) {
    click();
}

}  // namespace platform
