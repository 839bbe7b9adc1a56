/*
 * Owns the root elements of a canvas, derives the layout scale from the screen, looks elements up
 * by name or tag and frees destroyed objects in batches. Each indexed element remembers its slot
 * in the name and tag lists, so taking it out needs no search through a list. Lookups start from
 * these unordered lists and turn to tree order only when several active elements match. Destroyed
 * objects pass through deferFree and stay alive until freeDestroyed has run their hooks.
 */
#include "platform/ui/Scene.h"

#include <algorithm>

namespace platform {

Scene::Scene(TextEngine* text) : text_(text) {
    // Derives the scale and the dp factor from the default screen, whose factor is not the 1 the
    // field starts with.
    setScreen(screenPixels_, density_);
}

Scene::~Scene() {
    // Emptied here while the whole scene still exists; left to member destruction, the name and
    // tag indexes would go before the elements.
    pendingComponents_.clear();
    pendingElements_.clear();
    roots_.clear();
}

namespace {

using Index = std::unordered_map<std::string, std::vector<Element*>>;

void addTo(Index& index, const std::string& key, Element& element, std::size_t& slot) {
    std::vector<Element*>& listed = index[key];
    slot = listed.size();
    listed.push_back(&element);
}

// The lists' order carries no meaning (lookups order what they find themselves), so the last
// entry fills the gap: tearing down many equally named entries is linear.
void removeFrom(Index& index, const std::string& key, Element& element, std::size_t slot,
                std::size_t Element::*slotOf) {
    const auto it = index.find(key);
    if (it == index.end()) {
        return;
    }
    std::vector<Element*>& listed = it->second;
    // A slot that does not hold this element leaves the index untouched.
    if (slot >= listed.size() || listed[slot] != &element) {
        return;
    }
    // Removing A from [A, B, C] gives [C, B] and sets C's slot to 0. When the element is itself
    // the last, it is written over itself and then dropped.
    listed[slot] = listed.back();
    listed[slot]->*slotOf = slot;
    listed.pop_back();
    if (listed.empty()) {
        index.erase(it);
    }
}

// The places of an element on the way from its root down, to put elements in hierarchy order.
std::vector<std::size_t> pathOf(const Element& element,
                                const std::vector<std::unique_ptr<Element>>& roots) {
    std::vector<std::size_t> path;
    const Element* e = &element;
    // Ends with `e` at the root, whose place is looked up among the roots. The third child of the
    // second root gives {1, 2} once reversed; comparing such paths puts a parent before its
    // children and earlier siblings first.
    for (; e->parent() != nullptr; e = e->parent()) {
        const auto& siblings = e->parent()->children();
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [e](const auto& child) { return child.get() == e; });
        path.push_back(static_cast<std::size_t>(it - siblings.begin()));
    }
    const auto root =
        std::find_if(roots.begin(), roots.end(), [e](const auto& r) { return r.get() == e; });
    path.push_back(static_cast<std::size_t>(root - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

void Scene::indexName(Element& element) {
    addTo(names_, element.name(), element, element.nameSlot_);
    if (!element.tag().empty()) {
        addTo(tags_, element.tag(), element, element.tagSlot_);
    }
    element.indexed_ = true;
}

void Scene::unindexName(Element& element) {
    element.indexed_ = false;
    // The current name and tag serve as the keys, so this must run before either of them changes.
    removeFrom(names_, element.name(), element, element.nameSlot_, &Element::nameSlot_);
    if (!element.tag().empty()) {
        removeFrom(tags_, element.tag(), element, element.tagSlot_, &Element::tagSlot_);
    }
}

void Scene::setScreen(Vec2 pixels, float density) {
    screenPixels_ = pixels;
    density_ = density;
    // A screen 2400 pixels high gives 1.25 pixels per unit; at density 420 the dp factor is then
    // 2.625 / 1.25 / 2.625 = 0.8. A height or density of zero or less falls back to 1.
    scale_ = pixels.y > 0.0f ? pixels.y / kCanvasHeight : 1.0f;
    // px per dp = density / 160, so units per dp = (density / 160) / scale_.
    dpFactor_ = density > 0.0f ? density / 160.0f / scale_ / kReferenceUnitsPerDp : 1.0f;
    markLayoutDirty();
}

Rect Scene::canvasRect() const {
    // The height is fixed and the width follows the screen's shape: 1080 x 2400 pixels is 864
    // units wide.
    return {0.0f, 0.0f, screenPixels_.x / scale_, kCanvasHeight};
}

Element* Scene::addRoot(std::unique_ptr<Element> root) {
    Element* raw = root.get();
    // A refused element is destroyed on return, because the parameter owns it.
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
    // Ownership is taken out first, as erasing the entry would otherwise destroy the element. The
    // element is not told; removeRoot does that through attach.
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
    // The former ancestors no longer decide whether the element is active, so its state is worked
    // out anew.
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
    // With no match or just one, order does not matter and the tree walk is saved. With more, the
    // roots are searched in order so that the result does not depend on the index.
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
    std::vector<Element*> found;
    findAllActiveWithTag(tag, found);
    return found.empty() ? nullptr : found.front();
}

void Scene::findAllActiveWithTag(std::string_view tag, std::vector<Element*>& out) const {
    if (tag.empty()) {  // untagged elements are not indexed
        for (const auto& root : roots_) {
            root->findAllActiveWithTag(tag, out);
        }
        return;
    }
    const auto it = tags_.find(std::string(tag));
    if (it == tags_.end()) {
        return;
    }
    // Results are appended, so counting, ordering and dropping must all leave the caller's earlier
    // entries alone.
    const std::size_t first = out.size();
    for (Element* e : it->second) {
        if (e->activeInHierarchy()) {
            out.push_back(e);
        }
    }
    if (out.size() - first < 2) {
        return;
    }
    // A page tags a few elements; for many, ordering them by their paths would cost more than
    // one walk of the tree.
    constexpr std::size_t kMostToOrder = 64;
    if (out.size() - first > kMostToOrder) {
        // Drops the unordered matches before the walk adds them again in tree order.
        out.resize(first);
        for (const auto& root : roots_) {
            root->findAllActiveWithTag(tag, out);
        }
        return;
    }
    std::vector<std::pair<std::vector<std::size_t>, Element*>> ordered;
    ordered.reserve(out.size() - first);
    for (std::size_t i = first; i < out.size(); ++i) {
        ordered.emplace_back(pathOf(*out[i], roots_), out[i]);
    }
    // Pairs compare by path first, and no two elements share a path, so the pointers never decide
    // the order.
    std::sort(ordered.begin(), ordered.end());
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        out[first + i] = ordered[i].second;
    }
}

void Scene::deferFree(std::unique_ptr<Element> element) {
    pendingElements_.push_back(std::move(element));
}

void Scene::deferFree(std::unique_ptr<Component> component) {
    pendingComponents_.push_back(std::move(component));
}

namespace {

// Calls no hook itself: it gathers the components of a whole subtree, an element's own before
// those of its children, for freeDestroyed to call.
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
        // The batch moves into locals, so a hook that defers more fills the members for the next
        // round instead of changing the lists in use. The locals release the batch at the end of
        // the round, after its last hook, so the gathered pointers stay valid throughout.
        std::vector<std::unique_ptr<Element>> elements = std::move(pendingElements_);
        std::vector<std::unique_ptr<Component>> components = std::move(pendingComponents_);
        // A moved-from vector has no guaranteed content, and the loop's condition relies on these
        // being empty.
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
