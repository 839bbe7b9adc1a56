#pragma once

#include <vector>

#include "platform/render/Backend.h"
#include "platform/ui/Handle.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class Element;
class Scene;

// Routes pointer events to the components of the elements under them: presses to the nearest
// element (self or ancestor) of the top-most hit that handles presses, the release to that
// same element, a click when it was released over it without a drag, a drag past the
// threshold to the nearest drag handler, the drop to the nearest drop handler under the
// release point.
class EventSystem {
public:
    static constexpr int kDefaultDragThreshold = 10;

    int dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(int pixels) { dragThreshold_ = pixels; }

    void handle(Scene& scene, const PointerEvent& event);
    bool dragging() const;
    // The control a held press shows as pressed: its press target while the pointer stays
    // over it and no drag has begun (a slider keeps it while dragged); none for a control that
    // is not interactable.
    Element* shownPress() const;
    // Delivers a tap to the element's own handlers (press, release, click at its centre), as a
    // finger would; for keys that activate a control.
    static void tap(Element& element);
    static constexpr int kKeyTapPointer = -1;
    Element* dragTarget(int pointerId) const;

    // The top-most element that takes hits at a screen point: overlays first, then the
    // hierarchy from its last-drawn element back.
    static Element* hitTest(const Scene& scene, Vec2 point);
    // The element a press at that point goes to: the nearest one, from the top-most hit up,
    // that handles presses.
    static Element* pressTarget(const Scene& scene, Vec2 point);
    static bool handlesPress(const Element& element);
    // Whether a point inside the element can hit it (its picture or text takes hits).
    static bool takesHits(const Element& element);
    // The element a drag released at that point drops on: the nearest one, from the top-most
    // hit up, that handles drops.
    static Element* dropTarget(const Scene& scene, Vec2 point);
    // Scrolls the scroll view under the point (the nearest one from the top-most hit up) by
    // mouse-wheel notches; false when there is none.
    static bool wheel(const Scene& scene, Vec2 point, Vec2 notches);
    static constexpr float kWheelStep = 120.0f;  // layout units per notch

private:
    struct Pointer {
        int id = 0;
        Vec2 press;
        Vec2 last;
        Handle<Element> pressTarget;
        Handle<Element> dragTarget;
        bool dragging = false;
        bool clickable = false;
        bool over = true;  // the pointer is over its press target
    };

    Pointer* find(int id);
    void down(Scene& scene, const PointerEvent& event);
    void move(Scene& scene, Pointer& p, Vec2 position);
    void up(Scene& scene, Pointer& p, Vec2 position);

    std::vector<Pointer> pointers_;
    int dragThreshold_ = kDefaultDragThreshold;
};

}  // namespace platform
