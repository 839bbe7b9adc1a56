#pragma once

#include <vector>

#include "platform/render/Backend.h"
#include "platform/ui/Handle.h"

namespace platform {

class Element;
class Scene;
class Toggle;

// Whether the element carries a live Button, Toggle or Slider and all of them take presses.
bool interactableControl(const Element& element);
// Whether it carries a live control that does not take presses.
bool disabledControl(const Element& element);
// Whether it is drawn disabled (faded, with its content): a disabled control that is not part
// of an interactable one, such as a review row's flag, which shows the row's state.
bool drawnDisabled(const Element& element);
// The element's toggle while it is on and has a selected fill to draw, else none.
const Toggle* selectedToggle(const Element& element);

// Keyboard focus: the control that has it and whether its ring shows. Tab and Shift+Tab move
// it through the interactable controls a tap could reach now (what a dialog's scrim covers is
// left out), in reading order; Return or Space taps the control with the ring. A pointer press
// hides the ring; the focus stays, so the next Tab goes on from there.
class Focus {
public:
    // Acts on a key of focus's own and says so; other keys are left to the screens.
    bool key(Scene& scene, const KeyEvent& key);
    void pointerPressed() { ringShown_ = false; }
    // Moves the focus to the next control in reading order, or the previous one.
    void move(const Scene& scene, bool backwards);
    Element* focused() const;
    // The focused control while its ring shows.
    Element* ring() const;
    // The controls Tab goes through, top to bottom and left to right.
    static std::vector<Element*> reachable(const Scene& scene);

private:
    Handle<Element> focused_;
    bool ringShown_ = false;
};

}  // namespace platform
