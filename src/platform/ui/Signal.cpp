#include "platform/ui/Signal.h"

#include "platform/ui/CloneMap.h"

namespace platform {

void Signal::clear() {
    bindings_.clear();
    listeners_.clear();
}

// Copies what it runs, so that a handler may change this signal or free its control.
void Signal::invoke() const {
    if (empty()) {
        return;
    }
    const std::vector<Binding> bindings = bindings_;
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const Binding& binding : bindings) {
        if (Element* target = binding.target.get(); target && binding.call) {
            binding.call->invoke(*target);
        }
    }
    for (const auto& listener : listeners) {
        listener();
    }
}

void Signal::remap(const CloneMap& map) {
    for (Binding& binding : bindings_) {
        binding.target = map.remap(binding.target);
    }
}

}  // namespace platform
