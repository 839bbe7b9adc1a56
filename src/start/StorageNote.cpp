/*
 * Keeps a label in step with StorageState by looking at it on each update and writing only when
 * the value differs from the one last noted. Without that service awake switches the element off.
 */
#include "start/StorageNote.h"

#include "platform/io/StorageState.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"

namespace exam {

void StorageNote::describe(platform::Describer<StorageNote>&) {}

const char* StorageNote::text(std::optional<bool> persisted) {
    // Until the browser answers, the attempts have no more than its usual keeping.
    return persisted.value_or(false) ? "Attempts are kept by this browser"
                                     : "The browser may clear attempts when space runs low";
}

void StorageNote::awake() {
    if (runtime().service<platform::StorageState>() == nullptr) {
        element().setActive(false);
    }
}

void StorageNote::update(float) {
    const auto* state = runtime().service<platform::StorageState>();
    if (state == nullptr || shown_ == state->persisted) {
        return;
    }
    // Noted before the label is sought, so an element without a label is not searched again until
    // the value changes.
    shown_ = state->persisted;
    if (auto* label = element().getInChildren<platform::Label>()) {
        label->setText(text(state->persisted));
    }
}

}  // namespace exam
