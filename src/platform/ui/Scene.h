#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Backend.h"
#include "platform/ui/Element.h"

namespace platform {

// Whatever drives a scene (the runtime); components reach it through Scene::host().
class SceneHost {
public:
    virtual ~SceneHost() = default;
};

// The world of root elements on one screen canvas, which is 1920 layout units high.
class Scene {
public:
    // Also the page's, for its choice of picture density (scripts/web-shared.py).
    static constexpr float kCanvasHeight = 1920.0f;

    explicit Scene(TextEngine* text = nullptr);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void setScreen(Vec2 pixels, float density);
    Vec2 screenPixels() const { return screenPixels_; }
    float density() const { return density_; }
    float canvasScale() const { return scale_; }  // pixels per layout unit
    Rect canvasRect() const;                      // layout units
    // Lengths in dp are counted in pixels of this phone, on which they equal layout units.
    static constexpr float kReferenceDensity = 420.0f;
    static constexpr float kReferenceUnitsPerDp = kReferenceDensity / 160.0f;
    // Layout units per unit of a dp element: 1 on the reference phone, more on a screen with
    // fewer pixels to the inch or more pixels to its height.
    float dpUnitFactor() const { return dpFactor_; }
    // Text in sp over text in dp: the one place a user's text size would scale them.
    static constexpr float spScale() { return 1.0f; }

    Element* addRoot(std::unique_ptr<Element> root);
    std::unique_ptr<Element> removeRoot(Element& root);
    // Makes an element of this scene a root, keeping its local values and running no hooks.
    void promoteToRoot(Element& element);
    const std::vector<std::unique_ptr<Element>>& roots() const { return roots_; }

    Element* findActive(std::string_view name) const;
    Element* findActiveWithTag(std::string_view tag) const;
    void findAllActiveWithTag(std::string_view tag, std::vector<Element*>& out) const;

    void markChanged() { changed_ = true; }
    bool changed() const { return changed_; }
    void clearChanged() { changed_ = false; }
    void markLayoutDirty() {
        layoutDirty_ = true;
        changed_ = true;
    }
    bool layoutDirty() const { return layoutDirty_; }
    void clearLayoutDirty() { layoutDirty_ = false; }

    // Destroyed elements and components wait here until the end of the frame.
    void deferFree(std::unique_ptr<Element> element);
    void deferFree(std::unique_ptr<Component> component);
    void freeDestroyed();
    bool hasPendingFrees() const {
        return !pendingElements_.empty() || !pendingComponents_.empty();
    }

    TextEngine* text() const { return text_; }
    void setText(TextEngine* text) { text_ = text; }
    SceneHost* host() const { return host_; }
    void setHost(SceneHost* host) { host_ = host; }

private:
    friend class Element;
    std::unique_ptr<Element> detachRoot(Element& root);
    // The name index also holds the tags.
    void indexName(Element& element);
    void unindexName(Element& element);

    std::vector<std::unique_ptr<Element>> roots_;
    std::vector<std::unique_ptr<Element>> pendingElements_;
    std::vector<std::unique_ptr<Component>> pendingComponents_;
    // Elements by name, so that a unique name is found without walking the tree.
    std::unordered_map<std::string, std::vector<Element*>> names_;
    // Elements by tag, so that a page's few tagged elements are found without walking the whole
    // tree (the review list holds an element group per page).
    std::unordered_map<std::string, std::vector<Element*>> tags_;
    TextEngine* text_ = nullptr;
    SceneHost* host_ = nullptr;
    Vec2 screenPixels_{1080.0f, 1920.0f};
    float density_ = 160.0f;
    float scale_ = 1.0f;
    float dpFactor_ = 1.0f;
    bool changed_ = true;
    bool layoutDirty_ = true;
};

}  // namespace platform
