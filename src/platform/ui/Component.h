#pragma once

#include <memory>

#include "platform/ui/Handle.h"

namespace platform {

class CloneMap;

// Bits that let the layout pass, the renderer and hit tests skip elements cheaply.
enum ComponentKind : unsigned {
    kNoKind = 0,
    kLabelKind = 1U << 0,
    kImageKind = 1U << 1,
    kLayoutGroupKind = 1U << 2,
    kSizeFitterKind = 1U << 3,
    kScrollViewKind = 1U << 4,
    kOverlayKind = 1U << 5,
    kChartKind = 1U << 6,
    kControlKind = 1U << 7,  // Button, Toggle, Slider: drawn with their states
};
class Element;
class Scene;
template <class T>
class ComponentDescriber;

// Something attached to an element: a label, an image, a control or a behaviour. The element
// owns it. "Live" means its element is active in the hierarchy of a scene.
class Component : public Tracked {
public:
    Component() = default;
    Component(const Component& other) : Tracked(other) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Element& element() const { return *element_; }
    bool live() const { return live_; }

    // A copy of the settings, unattached; references are remapped afterwards.
    virtual std::unique_ptr<Component> clone() const = 0;
    virtual void remap(const CloneMap&) {}
    virtual unsigned kind() const { return kNoKind; }

protected:
    virtual void onAttached() {}
    virtual void onActivated() {}
    virtual void onDeactivated() {}
    virtual void onFreed() {}

    Scene* scene() const;
    void markChanged() const;
    void markLayoutDirty() const;

private:
    friend class Element;
    friend class Scene;
    Element* element_ = nullptr;
    bool live_ = false;
};

}  // namespace platform
