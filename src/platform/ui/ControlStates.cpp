/*
 * Works out which controls take presses, and moves keyboard focus among them. controlState() sums
 * up an element's controls and feeds both the drawing queries and collect(), which gathers the
 * elements a tap could reach. Focus::reachable() puts those in reading order, and move() steps
 * through that order, computed afresh on each call, so no stale list is kept. Screen coordinates
 * here have y pointing up.
 */
#include "platform/ui/ControlStates.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {

// -1: no live control; 0: one that takes no press; 1: all take presses.
int controlState(const Element& e) {
    // The kind bits spare elements without controls the component walk and its dynamic casts.
    if ((e.kinds() & kControlKind) == 0) {
        return -1;
    }
    int state = -1;
    for (const auto& component : e.components()) {
        if (!component->live()) {
            continue;
        }
        bool takes = true;
        if (const auto* button = dynamic_cast<const Button*>(component.get())) {
            takes = button->interactable();
        } else if (const auto* toggle = dynamic_cast<const Toggle*>(component.get())) {
            takes = toggle->interactable();
        } else if (const auto* slider = dynamic_cast<const Slider*>(component.get())) {
            takes = slider->interactable();
        } else {
            continue;
        }
        // One control that refuses presses settles it for the whole element, whatever the others
        // say.
        if (!takes) {
            return 0;
        }
        state = 1;
    }
    return state;
}

void collect(Element& e, const Scene& scene, const Rect& screen, std::vector<Element*>& out) {
    // An inactive element hides its whole subtree, so the children are not visited either.
    if (!e.activeSelf()) {
        return;
    }
    const Rect r = e.screenRect();
    if (controlState(e) == 1 && r.w > 0 && r.h > 0 && r.intersects(screen)) {
        // The hit test uses the centre of the visible part: a control from x -40 to 60 is tested
        // at 30, not 10. If the press would go to another element, such as one lying on top, the
        // control is left out.
        const Rect seen = intersection(r, screen);
        const Vec2 centre{seen.x + seen.w / 2, seen.y + seen.h / 2};
        if (EventSystem::pressTarget(scene, centre) == &e) {
            out.push_back(&e);
        }
    }
    for (const auto& child : e.children()) {
        collect(*child, scene, screen, out);
    }
}

float top(const Element* e) {
    return e->screenRect().y + e->screenRect().h;  // y up
}

}  // namespace

bool interactableControl(const Element& element) {
    return controlState(element) == 1;
}

bool disabledControl(const Element& element) {
    return controlState(element) == 0;
}

bool drawnDisabled(const Element& element) {
    if (!disabledControl(element)) {
        return false;
    }
    // A disabled toggle inside an interactable button, at any depth, is not faded.
    for (const Element* e = element.parent(); e != nullptr; e = e->parent()) {
        if (interactableControl(*e)) {
            return false;
        }
    }
    return true;
}

const Toggle* selectedToggle(const Element& element) {
    if ((element.kinds() & kControlKind) == 0) {
        return nullptr;
    }
    const auto* toggle = element.get<Toggle>();
    return toggle && toggle->isOn() && toggle->selectedFill().a > 0.0f ? toggle : nullptr;
}

// A control whose top lies above the middle of the first control of a line stands on that
// line, so a row of controls of unequal heights reads left to right.
std::vector<Element*> Focus::reachable(const Scene& scene) {
    std::vector<Element*> found;
    const Rect screen{0.0f, 0.0f, scene.screenPixels().x, scene.screenPixels().y};
    for (const auto& root : scene.roots()) {
        collect(*root, scene, screen, found);
    }
    // Highest top first; equal tops keep their order in the tree.
    std::stable_sort(found.begin(), found.end(),
                     [](Element* a, Element* b) { return top(a) > top(b); });
    std::vector<std::pair<int, Element*>> lines;
    int line = -1;
    float lineMiddle = 0.0f;
    for (Element* e : found) {
        // If a line's first control has y 100 and height 40, its middle is 120: a control with its
        // top at 130 joins the line, one at 120 starts the next. The sort above makes each line's
        // first control its highest.
        if (line < 0 || top(e) <= lineMiddle) {
            ++line;
            lineMiddle = e->screenRect().y + e->screenRect().h / 2;
        }
        lines.emplace_back(line, e);
    }
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first
                                  : a.second->screenRect().x < b.second->screenRect().x;
    });
    for (std::size_t i = 0; i < lines.size(); ++i) {
        found[i] = lines[i].second;
    }
    return found;
}

void Focus::move(const Scene& scene, bool backwards) {
    const std::vector<Element*> controls = reachable(scene);
    if (controls.empty()) {
        focused_.reset();
        ringShown_ = false;
        return;
    }
    const auto at = std::find(controls.begin(), controls.end(), focused_.get());
    const auto count = static_cast<std::ptrdiff_t>(controls.size());
    // Used when nothing reachable has the focus: forwards starts at the first control, backwards
    // at the last.
    std::ptrdiff_t index = backwards ? count - 1 : 0;
    if (at != controls.end()) {
        // Going back adds count - 1 instead of subtracting 1, so the index never turns negative:
        // from 0 of 5, (0 + 4) % 5 is 4.
        index = ((at - controls.begin()) + (backwards ? count - 1 : 1)) % count;
    }
    focused_ = Handle<Element>(controls[static_cast<std::size_t>(index)]);
    ringShown_ = true;
}

bool Focus::key(Scene& scene, const KeyEvent& key) {
    if (key.text == "Tab") {
        move(scene, key.shift);
        return true;
    }
    Element* shown = ring();
    // Without a visible ring, Return and Space are left to the screens.
    if (shown == nullptr || (key.text != "Return" && key.text != " ")) {
        return false;
    }
    if (interactableControl(*shown) && shown->get<Slider>() == nullptr) {
        EventSystem::tap(*shown);  // a slider has no tap of its own to give
    }
    // The key counts as handled even when the ringed control was not tapped.
    return true;
}

Element* Focus::focused() const {
    Element* e = focused_.get();
    // The handle is kept while its element is inactive, so the focus shows again once the element
    // is active.
    return e && e->activeInHierarchy() ? e : nullptr;
}

Element* Focus::ring() const {
    return ringShown_ ? focused() : nullptr;
}

}  // namespace platform
