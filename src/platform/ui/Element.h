#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Handle.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Scene;

// What an element's lengths are counted in. A layout file names its unit on its root; the
// elements below it, and those code makes, inherit it.
enum class LengthUnits : unsigned char {
    Inherit,
    Layout,  // the canvas's layout units: 1920 to the screen's height
    // Density-independent: one unit is a pixel of the reference phone (1080 x 1920 at 420 dpi),
    // i.e. 1/2.625 dp, so that code's lengths, written for that phone, keep their size in dp.
    Dp,
};

// A node of the UI tree. The parent owns its children and the element owns its components.
// Lookups see only elements that are active in the hierarchy.
class Element : public Tracked {
public:
    explicit Element(std::string name = {});
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed_; }
    void setActive(bool active);
    bool live() const { return live_; }
    bool destroyed() const { return destroyed_; }
    bool survivesScreenLoads() const { return survives_; }
    void setSurvivesScreenLoads(bool survives) { survives_ = survives; }
    bool clipsChildren() const { return clipsChildren_; }
    void setClipsChildren(bool clips);

    const RectTransform& transform() const { return transform_; }
    RectTransform& editTransform();  // marks the layout dirty
    // For layout controllers inside the layout pass: changes that mark nothing.
    RectTransform& transformForLayout() { return transform_; }
    Rect rect() const;  // layout units, origin at the pivot
    Vec2 size() const;
    void setSize(Vec2 size);  // keeps the anchors
    Vec3 localPosition() const;
    void setLocalPosition(Vec3 position);
    // The parent's rectangle (or the canvas) counted in this element's units.
    Rect parentSpaceRect() const;
    // What a screen reader calls the element when its layout says (ElementTree.h); "" lets
    // its components tell.
    const std::string& role() const { return role_; }
    void setRole(std::string role) { role_ = std::move(role); }
    LengthUnits units() const { return units_; }
    void setUnits(LengthUnits units);
    // Canvas layout units per unit of this element (1 for layout units; for dp it follows the
    // screen's density and height).
    float unitFactor() const;
    bool countsInDp() const;
    float pixelsPerUnit() const;  // screen pixels per unit of this element, before any scale
    Rect canvasInOwnUnits() const;
    Rect screenRect() const { return screenRect_; }  // pixels, as of the last layout pass
    Vec2 pivotScreenPosition() const { return screenOrigin_; }
    // Moves the element so that its pivot lands on a screen point (by the last layout pass).
    void setPivotScreenPosition(Vec2 pixels);
    Vec2 screenScale() const { return screenScale_; }

    Element* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    const std::vector<std::unique_ptr<Element>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Element* child(std::size_t index) const { return children_[index].get(); }
    Element* appendChild(std::unique_ptr<Element> child);
    Element* insertChild(std::size_t index, std::unique_ptr<Element> child);
    std::unique_ptr<Element> removeChild(Element& child);
    // Moves this element to the end of newParent's children.
    void setParent(Element& newParent, bool keepLocal = true);
    std::size_t siblingIndex() const;
    bool isDescendantOf(const Element& ancestor) const;

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        addComponent(std::move(component));
        return result;
    }
    Component& addComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* get() const;
    unsigned kinds() const { return kinds_; }
    // get() for the components that declare a kind bit: a cheap miss on most elements.
    template <class T>
    T* getKind() const {
        return (kinds_ & T::kKind) ? get<T>() : nullptr;
    }
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    T* getInParent() const;

    Element* findActive(std::string_view name);
    Element* findActiveWithTag(std::string_view tag);
    void findAllActiveWithTag(std::string_view tag, std::vector<Element*>& out);
    Element* findChild(std::string_view name) const;  // a direct child, active or not
    Element* findPath(std::string_view path);         // "A/B/C" below this element, or ""

    // Detaches now (no lookup finds it, handles read as none); freed at the end of the frame.
    // An element outside any scene is freed at once.
    void destroy();
    std::unique_ptr<Element> clone() const;

private:
    friend class Scene;
    friend class LayoutPass;

    void attach(Element* parent, Scene* scene);
    std::unique_ptr<Element> takeFromOwner();
    void setSceneRecursive(Scene* scene);
    void refreshActivity();
    void markDestroyedRecursive();
    void invalidateRecursive();
    void markLayoutDirty() const;
    std::unique_ptr<Element> cloneInto(CloneMap& map) const;
    void remapRecursive(const CloneMap& map);
    void setLaidOut(Vec2 screenOrigin, Vec2 screenScale, const Rect& ownRect);

    std::string name_;
    std::string tag_;
    std::string role_;
    RectTransform transform_;
    Element* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Rect screenRect_;
    Vec2 screenOrigin_;
    Vec2 screenScale_{1.0f, 1.0f};
    unsigned measuredPass_ = 0;
    float measuredWidth_ = 0.0f;
    float measuredHeight_ = 0.0f;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;
    bool destroyed_ = false;
    bool survives_ = false;
    bool clipsChildren_ = false;
    LengthUnits units_ = LengthUnits::Inherit;
    bool indexed_ = false;      // in its scene's name index
    std::size_t nameSlot_ = 0;  // its place in the index's list for its name
    std::size_t tagSlot_ = 0;   // and in the list for its tag
    unsigned kinds_ = 0;        // the kind bits of the components
};

template <class T>
T* Element::get() const {
    for (const auto& component : components_) {
        if (auto* found = dynamic_cast<T*>(component.get())) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Element::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    if (T* found = get<T>()) {
        return found;
    }
    for (const auto& child : children_) {
        if (T* found = child->getInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
T* Element::getInParent() const {
    for (const Element* e = this; e; e = e->parent_) {
        if (T* found = e->get<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace platform
