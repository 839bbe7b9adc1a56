/*
 * Keeps a tree of UI nodes consistent while it is edited, so that ownership, scene membership,
 * activity and the scene's name index change together. Insertion and removal go through attach,
 * which sets the scene for the whole subtree before recomputing activity, because liveness derives
 * from the scene and the parent. Rectangles are computed on demand from the transform and the
 * parent, with unit conversion, while the screen fields hold whatever setLaidOut last stored.
 * Destroying an element runs its hooks, invalidates its handles, then detaches it. Cloning copies
 * the subtree first and remaps its components afterwards.
 */
#include "platform/ui/Element.h"

#include <algorithm>

#include "platform/ui/CloneMap.h"
#include "platform/ui/Scene.h"

namespace platform {

Element::Element(std::string name) : name_(std::move(name)) {}

Element::~Element() {
    if (indexed_ && scene_) {
        scene_->unindexName(*this);
    }
}

void Element::setName(std::string name) {
    if (indexed_ && scene_) {
        // The index files the element under its current name, so the entry has to come out before
        // name_ changes and go back in after.
        scene_->unindexName(*this);
        name_ = std::move(name);
        scene_->indexName(*this);
    } else {
        name_ = std::move(name);
    }
}

void Element::setTag(std::string tag) {
    if (indexed_ && scene_) {
        // The same index also lists elements by tag, hence the same order as in setName.
        scene_->unindexName(*this);
        tag_ = std::move(tag);
        scene_->indexName(*this);
    } else {
        tag_ = std::move(tag);
    }
}

void Element::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // The flag is only this element's own switch. Turning it on below an inactive parent runs no
    // hooks, because refreshActivity also asks the parent.
    markLayoutDirty();
    refreshActivity();
}

void Element::setClipsChildren(bool clips) {
    clipsChildren_ = clips;
    markLayoutDirty();
}

RectTransform& Element::editTransform() {
    // Dirtiness is marked when the reference is handed out, not when it is written through. Ask
    // for a new reference for each edit instead of keeping one across a layout pass.
    markLayoutDirty();
    return transform_;
}

namespace {

// The nearest element upwards that names a unit decides, starting with e itself. Inherit comes
// back when none does, and countsInDp then treats the lengths as layout units.
LengthUnits resolvedUnits(const Element* e) {
    for (; e != nullptr; e = e->parent()) {
        if (e->units() != LengthUnits::Inherit) {
            return e->units();
        }
    }
    return LengthUnits::Inherit;
}

// A bigger unit gives smaller numbers: a width of 300 scaled down by 1.5 reads 200.
Rect scaledDown(const Rect& r, float by) {
    return {r.x / by, r.y / by, r.w / by, r.h / by};
}

}  // namespace

void Element::setUnits(LengthUnits units) {
    units_ = units;
    markLayoutDirty();
}

bool Element::countsInDp() const {
    return resolvedUnits(this) == LengthUnits::Dp;
}

float Element::unitFactor() const {
    if (!countsInDp() || !scene_) {
        return 1.0f;
    }
    return scene_->dpUnitFactor();
}

float Element::pixelsPerUnit() const {
    return scene_ ? scene_->canvasScale() * unitFactor() : 1.0f;
}

Rect Element::canvasInOwnUnits() const {
    return scene_ ? scaledDown(scene_->canvasRect(), unitFactor()) : Rect{};
}

Rect Element::parentSpaceRect() const {
    if (!parent_) {
        return canvasInOwnUnits();
    }
    const Rect r = parent_->rect();
    if (units_ == LengthUnits::Inherit) {
        return r;
    }
    // The parent's rectangle is in the parent's units. With a parent factor of 1 and an own factor
    // of 1.5, change is 1.5 and a parent 300 wide counts as 200 here.
    const float change = unitFactor() / parent_->unitFactor();
    return change == 1.0f ? r : scaledDown(r, change);
}

Rect Element::rect() const {
    // This recurses through parentSpaceRect up to the root, so the result reflects unsaved layout
    // changes at once, but its cost grows with depth.
    return transform_.ownRect(parentSpaceRect());
}

Vec2 Element::size() const {
    const Rect r = rect();
    return {r.w, r.h};
}

void Element::setSize(Vec2 size) {
    editTransform().setSizeIn(parentSpaceRect(), size);
}

Vec3 Element::localPosition() const {
    const Vec2 p = transform_.localPositionIn(parentSpaceRect());
    return {p.x, p.y, transform_.z};
}

void Element::setLocalPosition(Vec3 position) {
    RectTransform& t = editTransform();
    t.setLocalPositionIn(parentSpaceRect(), {position.x, position.y});
    t.z = position.z;
}

void Element::setPivotScreenPosition(Vec2 pixels) {
    // Inverts the mapping from local to screen, pixel = origin + local * scale. With a parent
    // origin of 100 and a scale of 2, pixel 300 becomes local 100.
    const Vec2 origin = parent_ ? parent_->screenOrigin_ : Vec2{};
    Vec2 scale = parent_ ? parent_->screenScale_ : Vec2{1.0f, 1.0f};
    if (!parent_ && scene_) {
        scale = {pixelsPerUnit(), pixelsPerUnit()};
    } else if (parent_ && units_ != LengthUnits::Inherit) {
        // The parent's scale is in pixels per parent unit; multiplying by change turns it into
        // pixels per unit of this element.
        const float change = unitFactor() / parent_->unitFactor();
        scale = {scale.x * change, scale.y * change};
    }
    // A parent squeezed to zero scale maps every local position to one pixel, so there is nothing
    // to solve for and the position stays.
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return;
    }
    Vec2 local{(pixels.x - origin.x) / scale.x, (pixels.y - origin.y) / scale.y};
    if (!parent_) {
        // A root's parent space is the canvas, whose origin is its lower-left corner.
        const Rect canvas = parentSpaceRect();
        local = {local.x + canvas.x, local.y + canvas.y};
    }
    setLocalPosition({local.x, local.y, transform_.z});
}

Element* Element::appendChild(std::unique_ptr<Element> child) {
    return insertChild(children_.size(), std::move(child));
}

Element* Element::insertChild(std::size_t index, std::unique_ptr<Element> child) {
    Element* raw = child.get();
    // Null, the element itself and its own ancestors are refused, since the last two would close a
    // cycle in the ownership.
    if (!raw || raw == this || isDescendantOf(*raw)) {
        return nullptr;
    }
    // An index past the end appends: with 3 children, 10 becomes 3.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    raw->attach(this, scene_);
    markLayoutDirty();
    return raw;
}

std::unique_ptr<Element> Element::removeChild(Element& child) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) {
        return nullptr;
    }
    std::unique_ptr<Element> owned = std::move(*it);
    children_.erase(it);
    markLayoutDirty();
    // The child has left children_ by now, so its deactivation hooks run with no parent or scene.
    // Its subtree also leaves the name index here.
    owned->attach(nullptr, nullptr);
    return owned;
}

void Element::setParent(Element& newParent, bool keepLocal) {
    // An element with neither parent nor scene is held by someone outside the tree, so
    // takeFromOwner would have nothing to hand over.
    if (&newParent == this || newParent.isDescendantOf(*this) || (!parent_ && !scene_)) {
        return;
    }
    // Read before the move, so that with keepLocal false the pivot can be put back on the same
    // pixel under the new parent.
    const Vec2 pivotBefore = screenOrigin_;
    std::unique_ptr<Element> self = takeFromOwner();
    // Pushed directly instead of through removeChild and appendChild, which would deactivate and
    // reactivate the components. Between two live parents refreshActivity then finds no change and
    // runs no hooks.
    newParent.children_.push_back(std::move(self));
    parent_ = &newParent;
    if (scene_ != newParent.scene_) {
        setSceneRecursive(newParent.scene_);
    }
    markLayoutDirty();
    refreshActivity();
    if (!keepLocal) {
        setPivotScreenPosition(pivotBefore);
    }
}

// Hands this element's ownership to the caller without running any activation hooks.
std::unique_ptr<Element> Element::takeFromOwner() {
    // Stays null for an element with neither parent nor scene; destroy() checks for that.
    std::unique_ptr<Element> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [&](const auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
        parent_->markLayoutDirty();
        parent_ = nullptr;
    } else if (scene_) {
        self = scene_->detachRoot(*this);
    }
    return self;
}

std::size_t Element::siblingIndex() const {
    if (!parent_) {
        // A root also answers 0, so the result does not tell it from a first child.
        return 0;
    }
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return i;
        }
    }
    return 0;
}

bool Element::isDescendantOf(const Element& ancestor) const {
    // Starts at the parent, so an element is not its own descendant; callers that must exclude it
    // compare separately.
    for (const Element* e = parent_; e; e = e->parent_) {
        if (e == &ancestor) {
            return true;
        }
    }
    return false;
}

void Element::attach(Element* parent, Scene* scene) {
    parent_ = parent;
    setSceneRecursive(scene);
    refreshActivity();
}

void Element::setSceneRecursive(Scene* scene) {
    // The old scene has to drop the entry while scene_ still points to it.
    if (indexed_ && scene_) {
        scene_->unindexName(*this);
    }
    scene_ = scene;
    // Destroyed elements are kept out of the index even if their scene is set again.
    if (scene_ && !destroyed_) {
        scene_->indexName(*this);
    }
    for (auto& child : children_) {
        child->setSceneRecursive(scene);
    }
}

// Recomputes active-in-hierarchy and liveness below this element and runs the components'
// activation hooks where liveness changed, parents first.
void Element::refreshActivity() {
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    // A root outside any scene can be active but not live, so its components stay dormant.
    const bool parentLive = parent_ ? parent_->live_ : scene_ != nullptr;
    const bool active = activeSelf_ && parentActive;
    const bool live = active && parentLive && !destroyed_;
    // Stopping here skips the whole subtree, which is sound because the children depend on this
    // element only through these two values.
    if (active == activeInHierarchy_ && live == live_) {
        return;
    }
    activeInHierarchy_ = active;
    live_ = live;
    // Hooks may add components, so the loop goes by index and rereads the size. One added
    // meanwhile was already activated by addComponent, and the live_ comparison keeps it from
    // being activated twice.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.live_ != live_) {
            c.live_ = live_;
            live_ ? c.onActivated() : c.onDeactivated();
        }
    }
    // A hook may take a child away (a surviving behaviour promotes its element to a root, a
    // copy destroys its own), so walk the children as they were and skip those that left.
    if (children_.empty()) {
        return;
    }
    std::vector<Element*> children;
    children.reserve(children_.size());
    for (const auto& child : children_) {
        children.push_back(child.get());
    }
    for (Element* child : children) {
        // Reading parent_ needs the child to be still allocated; in a scene, destroy() ensures
        // that by deferring the free.
        if (child->parent_ == this) {
            child->refreshActivity();
        }
    }
}

Component& Element::addComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.element_ = this;
    kinds_ |= c.kind();
    components_.push_back(std::move(component));
    // By now the component knows its element, its kind bit is set and it is in the list, so the
    // hook can already find it through get().
    c.onAttached();
    markLayoutDirty();
    if (live_ && !c.live_) {
        c.live_ = true;
        c.onActivated();
    }
    return c;
}

namespace {

template <class Match>
Element* findFirst(Element& e, const Match& match) {
    // An inactive element hides its whole subtree. Otherwise the search is depth first, with the
    // element itself ahead of its children.
    if (!e.activeInHierarchy()) {
        return nullptr;
    }
    if (match(e)) {
        return &e;
    }
    for (const auto& child : e.children()) {
        if (Element* found = findFirst(*child, match)) {
            return found;
        }
    }
    return nullptr;
}

void collectWithTag(Element& e, std::string_view tag, std::vector<Element*>& out) {
    if (!e.activeInHierarchy()) {
        return;
    }
    if (e.tag() == tag) {
        // Matches are appended; out is not cleared first.
        out.push_back(&e);
    }
    for (const auto& child : e.children()) {
        collectWithTag(*child, tag, out);
    }
}

}  // namespace

Element* Element::findActive(std::string_view name) {
    return findFirst(*this, [name](const Element& e) { return e.name() == name; });
}

Element* Element::findActiveWithTag(std::string_view tag) {
    return findFirst(*this, [tag](const Element& e) { return e.tag() == tag; });
}

void Element::findAllActiveWithTag(std::string_view tag, std::vector<Element*>& out) {
    collectWithTag(*this, tag, out);
}

Element* Element::findChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

Element* Element::findPath(std::string_view path) {
    Element* e = this;
    while (e && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // npos + 1 would wrap to 0 and leave the path unchanged, looking up the last part again
        // below itself. Empty parts are skipped, so "A//B" finds the same element as "A/B".
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (!part.empty()) {
            e = e->findChild(part);
        }
    }
    return e;
}

void Element::destroy() {
    if (destroyed_) {
        return;
    }
    // The order matters: the mark makes refreshActivity turn the subtree off and stops a hook from
    // destroying it again, the hooks still see the tree and working handles, and only then are
    // handles and index entries dropped.
    markDestroyedRecursive();
    refreshActivity();
    invalidateRecursive();
    Scene* scene = scene_;
    std::unique_ptr<Element> self = takeFromOwner();
    // Without a scene, an element taken from its parent is freed when self goes out of scope, so
    // nothing below may touch members.
    if (scene && self) {
        scene->markLayoutDirty();
        scene->deferFree(std::move(self));
    }
}

void Element::markDestroyedRecursive() {
    destroyed_ = true;
    for (auto& child : children_) {
        child->markDestroyedRecursive();
    }
}

void Element::invalidateRecursive() {
    invalidateHandles();
    if (indexed_ && scene_) {
        scene_->unindexName(*this);
    }
    for (auto& component : components_) {
        component->invalidateHandles();
    }
    for (auto& child : children_) {
        child->invalidateRecursive();
    }
}

void Element::markLayoutDirty() const {
    if (scene_) {
        scene_->markLayoutDirty();
    }
}

std::unique_ptr<Element> Element::clone() const {
    CloneMap map;
    std::unique_ptr<Element> copy = cloneInto(map);
    // A template counts in its own file's unit wherever its copy goes.
    copy->units_ = resolvedUnits(this);
    // Remapping waits for the complete map, as a component may refer to something copied after it.
    copy->remapRecursive(map);
    return copy;
}

std::unique_ptr<Element> Element::cloneInto(CloneMap& map) const {
    auto copy = std::make_unique<Element>(name_);
    map.add(*this, *copy);
    copy->tag_ = tag_;
    copy->role_ = role_;
    copy->activeSelf_ = activeSelf_;
    // Right for a copy that has no parent yet. For a child below a switched-off copy, appendChild
    // corrects it through attach.
    copy->activeInHierarchy_ = activeSelf_;
    copy->clipsChildren_ = clipsChildren_;
    copy->units_ = units_;
    copy->transform_ = transform_;
    copy->screenRect_ = screenRect_;
    copy->screenOrigin_ = screenOrigin_;
    copy->screenScale_ = screenScale_;
    for (const auto& component : components_) {
        std::unique_ptr<Component> c = component->clone();
        map.add(*component, *c);
        // Runs onAttached on the copy but not onActivated, since the copy is not live. It also
        // rebuilds kinds_.
        copy->addComponent(std::move(c));
    }
    for (const auto& child : children_) {
        copy->appendChild(child->cloneInto(map));
    }
    return copy;
}

void Element::remapRecursive(const CloneMap& map) {
    for (auto& component : components_) {
        component->remap(map);
    }
    for (auto& child : children_) {
        child->remapRecursive(map);
    }
}

void Element::setLaidOut(Vec2 screenOrigin, Vec2 screenScale, const Rect& ownRect) {
    screenOrigin_ = screenOrigin;
    screenScale_ = screenScale;
    float x = screenOrigin.x + ownRect.x * screenScale.x;
    float y = screenOrigin.y + ownRect.y * screenScale.y;
    float w = ownRect.w * screenScale.x;
    float h = ownRect.h * screenScale.y;
    // A mirrored element has a negative scale. With origin 500, x -50, w 100 and scale -2, x is
    // 600 and w is -200, which becomes x 400 and w 200.
    if (w < 0.0f) {
        x += w;
        w = -w;
    }
    if (h < 0.0f) {
        y += h;
        h = -h;
    }
    screenRect_ = {x, y, w, h};
}

}  // namespace platform
