/*
 * Turns pointer events into presses, clicks, drags and drops on elements. A Down hit-tests the
 * scene and stores a record in pointers_ with the nearest press and drag targets at or above the
 * hit; Move and Up with the same id work from that record. Starting a drag rules out the click.
 * Handlers may destroy elements or change the pointer list, so targets are kept as handles and
 * records are looked up again or copied around the calls.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/ui/ControlStates.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/Scene.h"
#include "platform/ui/ScrollView.h"

namespace platform {
namespace {

template <class H>
bool hasHandler(const Element& e) {
    return std::any_of(e.components().begin(), e.components().end(), [](const auto& c) {
        // A component that is not live does not count, so the search for a target moves on to the
        // parent.
        return c->live() && dynamic_cast<H*>(c.get()) != nullptr;
    });
}

template <class Pred>
Element* nearest(Element* e, Pred pred) {
    for (; e; e = e->parent()) {
        if (pred(*e)) {
            return e;
        }
    }
    return nullptr;
}

// Calls f on each live handler of type H on the element; stops if the element is destroyed.
template <class H, class F>
void dispatch(const Handle<Element>& target, F f) {
    Element* e = target.get();
    // The size is read on each round and the handle again after each call, because a handler may
    // add components or destroy the element.
    for (std::size_t i = 0; e && i < e->components().size(); ++i) {
        Component* c = e->components()[i].get();
        if (auto* handler = dynamic_cast<H*>(c); handler && c->live()) {
            f(*handler);
        }
        e = target.get();
    }
}

bool hitsSelf(const Element& e) {
    // The kind bits reject plain containers without any dynamic_cast.
    if ((e.kinds() & (kImageKind | kLabelKind)) == 0) {
        return false;
    }
    for (const auto& component : e.components()) {
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            if (image->takesHits()) {
                return true;
            }
        } else if (const auto* label = dynamic_cast<const Label*>(component.get())) {
            if (label->takesHits()) {
                return true;
            }
        }
    }
    return false;
}

Element* hitIn(Element& e, Vec2 p, const Element* overlayRoot) {
    // A nested overlay is skipped because hitTest tries it on its own; the overlay being tested
    // must be exempt or it would reject itself.
    if (!e.activeSelf() || (&e != overlayRoot && e.getKind<OverlayLayer>())) {
        return nullptr;
    }
    const bool inside = e.screenRect().contains(p);
    if (e.clipsChildren() && !inside) {
        return nullptr;
    }
    // Last child first, and children before the element itself, so what is drawn on top wins.
    for (std::size_t i = e.childCount(); i-- > 0;) {
        if (Element* hit = hitIn(*e.child(i), p, overlayRoot)) {
            return hit;
        }
    }
    // Only the element's own hit needs the point inside; children outside an unclipped parent were
    // tried above.
    return inside && hitsSelf(e) ? &e : nullptr;
}

void collectOverlays(Element& e, std::vector<Element*>& out) {
    if (!e.activeSelf()) {
        return;
    }
    if (e.getKind<OverlayLayer>()) {
        out.push_back(&e);
    }
    // The walk goes on below an overlay, so that one nested in another gets its own entry.
    for (const auto& child : e.children()) {
        collectOverlays(*child, out);
    }
}

float distanceSquared(Vec2 a, Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

Element* EventSystem::hitTest(const Scene& scene, Vec2 point) {
    std::vector<Element*> overlays;
    for (const auto& root : scene.roots()) {
        collectOverlays(*root, overlays);
    }
    // Stable, so overlays of equal order keep their tree order. The loop below runs backwards:
    // with orders 0, 5, 5 the third is tried first and the first one last.
    std::stable_sort(overlays.begin(), overlays.end(), [](Element* a, Element* b) {
        return a->getKind<OverlayLayer>()->order() < b->getKind<OverlayLayer>()->order();
    });
    for (std::size_t i = overlays.size(); i-- > 0;) {
        if (Element* hit = hitIn(*overlays[i], point, overlays[i])) {
            return hit;
        }
    }
    // Reached only when no overlay was hit. Passing no overlay root makes hitIn skip them all.
    for (std::size_t i = scene.roots().size(); i-- > 0;) {
        if (Element* hit = hitIn(*scene.roots()[i], point, nullptr)) {
            return hit;
        }
    }
    return nullptr;
}

bool EventSystem::takesHits(const Element& e) {
    return hitsSelf(e);
}

bool EventSystem::handlesPress(const Element& e) {
    return hasHandler<PointerDownHandler>(e) || hasHandler<PointerClickHandler>(e);
}

Element* EventSystem::pressTarget(const Scene& scene, Vec2 point) {
    // Only the hit element and its ancestors are candidates, so something lying on top blocks a
    // button behind it in another branch.
    return nearest(hitTest(scene, point), handlesPress);
}

Element* EventSystem::dropTarget(const Scene& scene, Vec2 point) {
    return nearest(hitTest(scene, point), hasHandler<DropHandler>);
}

bool EventSystem::wheel(const Scene& scene, Vec2 point, Vec2 notches) {
    for (Element* e = hitTest(scene, point); e; e = e->parent()) {
        auto* scroll = e->getKind<ScrollView>();
        if (scroll && scroll->live()) {
            // The vertical sign is flipped: one notch of +1 scrolls by -kWheelStep. The nearest
            // live view takes the wheel without being asked whether it moved.
            scroll->scrollBy({notches.x * kWheelStep, -notches.y * kWheelStep});
            return true;
        }
    }
    return false;
}

EventSystem::Pointer* EventSystem::find(int id) {
    const auto it = std::find_if(pointers_.begin(), pointers_.end(),
                                 [id](const Pointer& p) { return p.id == id; });
    return it == pointers_.end() ? nullptr : &*it;
}

void EventSystem::handle(Scene& scene, const PointerEvent& event) {
    Pointer* p = find(event.id);
    switch (event.phase) {
        case PointerPhase::Down:
            // A second Down for an id that is already pressed is ignored, as are a Move or Up
            // without a Down.
            if (!p) {
                down(scene, event);
            }
            break;
        case PointerPhase::Move:
            if (p) {
                move(scene, *p, event.position);
            }
            break;
        case PointerPhase::Up:
            if (p) {
                up(scene, *p, event.position);
            }
            break;
    }
}

void EventSystem::down(Scene& scene, const PointerEvent& event) {
    Element* hit = hitTest(scene, event.position);
    Pointer p;
    p.id = event.id;
    p.press = event.position;
    p.last = event.position;
    // The two targets can differ: pressing a button inside a scrolling list may give the press to
    // the button and the drag to the list.
    p.pressTarget = Handle<Element>(nearest(hit, handlesPress));
    p.dragTarget = Handle<Element>(nearest(hit, hasHandler<DragHandler>));
    p.clickable = true;
    // Stored before the handlers run, so they already find the pointer as pressed.
    pointers_.push_back(p);
    PointerData data{event.id, event.position, {}, event.position};
    const Handle<Element> target = p.pressTarget;
    dispatch<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.onPointerDown(data); });
}

void EventSystem::move(Scene& scene, Pointer& p, Vec2 position) {
    if (!p.dragging && p.pressTarget) {
        p.over = nearest(hitTest(scene, position), handlesPress) == p.pressTarget.get();
    }
    // The delta runs from the previous event, so it has to be taken before last is overwritten.
    PointerData data{p.id, position, {position.x - p.last.x, position.y - p.last.y}, p.press};
    p.last = position;
    // Copied because p refers into pointers_ and may not survive the handler calls.
    const Handle<Element> dragTarget = p.dragTarget;
    const float threshold = static_cast<float>(dragThreshold_);
    // Compares squares to avoid a root: with a threshold of 10, a move of (6, 8) gives 100 and
    // starts the drag. Distance counts from the press, not from the last event.
    if (!p.dragging && dragTarget && distanceSquared(position, p.press) >= threshold * threshold) {
        p.dragging = true;
        p.clickable = false;
        dispatch<DragHandler>(dragTarget, [&](DragHandler& h) { h.onBeginDrag(data); });
    }
    // onBeginDrag may have removed the pointer, so it is looked up by id instead of through p. The
    // event that starts a drag also delivers its first onDrag.
    if (Pointer* still = find(data.pointerId); still && still->dragging) {
        dispatch<DragHandler>(dragTarget, [&](DragHandler& h) { h.onDrag(data); });
    }
}

void EventSystem::up(Scene& scene, Pointer& pointer, Vec2 position) {
    // Copied, since the erase invalidates the reference. Erasing first means the handlers see the
    // pointer as released.
    const Pointer p = pointer;
    std::erase_if(pointers_, [&](const Pointer& q) { return q.id == p.id; });
    PointerData data{p.id, position, {position.x - p.last.x, position.y - p.last.y}, p.press};
    dispatch<PointerUpHandler>(p.pressTarget, [&](PointerUpHandler& h) { h.onPointerUp(data); });
    // Checked after onPointerUp, which may have destroyed the target. Testing the handle also
    // keeps a missing target from matching a release over nothing, as both would be null.
    if (p.clickable && p.pressTarget &&
        nearest(hitTest(scene, position), handlesPress) == p.pressTarget.get()) {
        dispatch<PointerClickHandler>(p.pressTarget,
                                      [&](PointerClickHandler& h) { h.onPointerClick(data); });
    }
    if (!p.dragging || !p.dragTarget) {
        return;  // no drop for a drag whose element has gone
    }
    // The drop is delivered before the end of the drag, so onDrop runs while the dragged element
    // has not yet had onEndDrag.
    const Handle<Element> target(dropTarget(scene, position));
    dispatch<DropHandler>(target, [&](DropHandler& h) { h.onDrop(data); });
    dispatch<DragHandler>(p.dragTarget, [&](DragHandler& h) { h.onEndDrag(data); });
}

Element* EventSystem::shownPress() const {
    for (const Pointer& p : pointers_) {
        Element* target = p.pressTarget.get();
        if (target == nullptr || !interactableControl(*target)) {
            continue;
        }
        // Once dragging, a control looks pressed only if it is itself what is dragged; a button
        // whose list is being scrolled stops looking pressed.
        const bool held = p.dragging ? p.dragTarget.get() == target : p.over;
        if (held) {
            return target;
        }
    }
    return nullptr;
}

void EventSystem::tap(Element& element) {
    const Rect r = element.screenRect();
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // No record goes into pointers_, so shownPress and dragging do not see this press. The events
    // go straight to the element, without a hit test or a search upwards.
    PointerData data{kKeyTapPointer, centre, {}, centre};
    const Handle<Element> target(&element);
    dispatch<PointerDownHandler>(target, [&](PointerDownHandler& h) { h.onPointerDown(data); });
    dispatch<PointerUpHandler>(target, [&](PointerUpHandler& h) { h.onPointerUp(data); });
    dispatch<PointerClickHandler>(target, [&](PointerClickHandler& h) { h.onPointerClick(data); });
}

bool EventSystem::dragging() const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [](const Pointer& p) { return p.dragging; });
}

Element* EventSystem::dragTarget(int pointerId) const {
    for (const Pointer& p : pointers_) {
        if (p.id == pointerId) {
            // Null also when the pointer exists but its drag element has been destroyed or never
            // was.
            return p.dragTarget.get();
        }
    }
    return nullptr;
}

}  // namespace platform
