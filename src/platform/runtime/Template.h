#pragma once

#include <string>

#include "platform/ui/Element.h"
#include "platform/ui/Handle.h"

namespace platform {

// What a behaviour clones from: a layout resource by name or an element of the screen.
struct Template {
    std::string layout;
    Handle<Element> element;

    bool empty() const { return layout.empty() && !element; }
};

}  // namespace platform
