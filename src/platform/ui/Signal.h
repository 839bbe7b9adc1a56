#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Element.h"
#include "platform/ui/Handle.h"

namespace platform {

class CloneMap;

// What a layout binding runs on its target element (the runtime's "Type.operation" calls).
class Invocation {
public:
    virtual ~Invocation() = default;
    virtual void invoke(Element& target) const = 0;
    virtual std::string text() const = 0;
};

struct Binding {
    Handle<Element> target;
    std::shared_ptr<const Invocation> call;
};

// The handlers of a control's event: layout bindings (remapped when the control is cloned)
// and listeners added by code. Runs them in the order they were added.
class Signal {
public:
    void bind(Binding binding) { bindings_.push_back(std::move(binding)); }
    void listen(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void clear();
    void invoke() const;
    void remap(const CloneMap& map);
    const std::vector<Binding>& bindings() const { return bindings_; }
    bool empty() const { return bindings_.empty() && listeners_.empty(); }

private:
    std::vector<Binding> bindings_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace platform
