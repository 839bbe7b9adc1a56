/*
 * Passes a component's change and layout marks to its element's scene; while unattached or outside
 * a scene, they do nothing.
 */
#include "platform/ui/Component.h"

#include "platform/ui/Element.h"
#include "platform/ui/Scene.h"

namespace platform {

Scene* Component::scene() const {
    return element_ ? element_->scene() : nullptr;
}

void Component::markChanged() const {
    if (Scene* s = scene()) {
        s->markChanged();
    }
}

void Component::markLayoutDirty() const {
    if (Scene* s = scene()) {
        s->markLayoutDirty();
    }
}

}  // namespace platform
