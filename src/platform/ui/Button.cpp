/*
 * Runs the click signal while the button is interactable and live.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::click() {
    if (interactable_ && live()) {
        onClick_.invoke();
    }
}

void Button::onPointerClick(PointerData&) {
    click();
}

}  // namespace platform
