#include "platform/ui/Scene.h"

#include <algorithm>

namespace platform {

Scene::Scene(TextEngine* text) : text_(text) {
    setScreen(screenPixels_, density_);
}

Scene::~Scene() {
    pendingComponents_.clear();
    pendingElements_.clear();
    roots_.clear();
}

void Scene::indexName(Element& element) {
    std::vector<Element*>& named = names_[element.name()];
    element.nameSlot_ = named.size();
    named.push_back(&element);
    element.indexed_ = true;
}

// The list's order carries no meaning (a name held by several active elements is looked up in
// the tree), so the last entry fills the gap: tearing down many equally named entries is
// linear.
void Scene::unindexName(Element& element) {
    element.indexed_ = false;
    const auto it = names_.find(element.name());
    if (it == names_.end()) {
        return;
    }
    std::vector<Element*>& named = it->second;
    const std::size_t slot = element.nameSlot_;
    if (slot >= named.size() || named[slot] != &element) {
        return;
    }
    named[slot] = named.back();
    named[slot]->nameSlot_ = slot;
    named.pop_back();
    if (named.empty()) {
        names_.erase(it);
    }
}

void Scene::setScreen(Vec2 pixels, float density) {
    screenPixels_ = pixels;
    density_ = density;
    scale_ = pixels.y > 0.0f ? pixels.y / kCanvasHeight : 1.0f;
    markLayoutDirty();
}

Rect Scene::canvasRect() const {
    return {0.0f, 0.0f, screenPixels_.x / scale_, kCanvasHeight};
}

Element* Scene::addRoot(std::unique_ptr<Element> root) {
    Element* raw = root.get();
    if (!raw || raw->parent() || raw->destroyed()) {
        return nullptr;
    }
    roots_.push_back(std::move(root));
    raw->attach(nullptr, this);
    markLayoutDirty();
    return raw;
}

std::unique_ptr<Element> Scene::detachRoot(Element& root) {
    const auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) {
        return nullptr;
    }
    std::unique_ptr<Element> owned = std::move(*it);
    roots_.erase(it);
    markLayoutDirty();
    return owned;
}

std::unique_ptr<Element> Scene::removeRoot(Element& root) {
    std::unique_ptr<Element> owned = detachRoot(root);
    if (owned) {
        owned->attach(nullptr, nullptr);
    }
    return owned;
}

void Scene::promoteToRoot(Element& element) {
    if (!element.parent() || element.scene() != this || element.destroyed()) {
        return;
    }
    std::unique_ptr<Element> owned = element.takeFromOwner();
    roots_.push_back(std::move(owned));
    element.refreshActivity();
    markLayoutDirty();
}

Element* Scene::findActive(std::string_view name) const {
    const auto it = names_.find(std::string(name));
    if (it == names_.end()) {
        return nullptr;
    }
    Element* only = nullptr;
    int active = 0;
    for (Element* e : it->second) {
        if (e->activeInHierarchy()) {
            only = e;
            ++active;
        }
    }
    if (active <= 1) {
        return only;
    }
    for (const auto& root : roots_) {
        if (Element* found = root->findActive(name)) {
            return found;
        }
    }
    return nullptr;
}

Element* Scene::findActiveWithTag(std::string_view tag) const {
    for (const auto& root : roots_) {
        if (Element* found = root->findActiveWithTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

void Scene::findAllActiveWithTag(std::string_view tag, std::vector<Element*>& out) const {
    for (const auto& root : roots_) {
        root->findAllActiveWithTag(tag, out);
    }
}

void Scene::deferFree(std::unique_ptr<Element> element) {
    pendingElements_.push_back(std::move(element));
}

void Scene::deferFree(std::unique_ptr<Component> component) {
    pendingComponents_.push_back(std::move(component));
}

namespace {

void runFreedHooks(Element& e, std::vector<Component*>& out) {
    for (const auto& component : e.components()) {
        out.push_back(component.get());
    }
    for (const auto& child : e.children()) {
        runFreedHooks(*child, out);
    }
}

}  // namespace

// Freed hooks may destroy more, so this runs until nothing is pending.
void Scene::freeDestroyed() {
    std::vector<Component*> hooks;
    while (hasPendingFrees()) {
        std::vector<std::unique_ptr<Element>> elements = std::move(pendingElements_);
        std::vector<std::unique_ptr<Component>> components = std::move(pendingComponents_);
        pendingElements_.clear();
        pendingComponents_.clear();
        hooks.clear();
        for (auto& component : components) {
            hooks.push_back(component.get());
        }
        for (auto& element : elements) {
            runFreedHooks(*element, hooks);
        }
        for (Component* component : hooks) {
            component->onFreed();
        }
    }
}

}  // namespace platform
