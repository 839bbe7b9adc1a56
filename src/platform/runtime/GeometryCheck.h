#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/Geometry.h"

namespace platform {

class Element;
class Runtime;

// Checks the live element tree as a user sees it, as of the last layout pass: every shown
// interactive element lies inside the screen and is the one a press at its centre reaches; no
// two shown texts overlap; no shown text or picture reaches past the screen; nothing shown is
// partly covered by an element drawn over it. What is wholly covered (a page behind a dialog),
// scrolled out of its viewport or wholly off the screen (a bar slid away) is not shown and not
// checked.
// The least sizes a finger and an eye need, in dp and sp of the screen's density; a zero
// leaves that rule out.
struct GeometryRules {
    float minTargetDp = 0.0f;  // both sides of a control's hit area
    float minTextSp = 0.0f;    // a shown text's font
};

class GeometryCheck {
public:
    // The sizes a phone's platform asks for: 48 dp tap targets, 12 sp text.
    static constexpr GeometryRules kTouchSizes{48.0f, 12.0f};

    // One line per problem; empty when the screen holds.
    static std::vector<std::string> run(Runtime& runtime, const GeometryRules& rules = {});
    // Why a press at the element's centre would not reach it (off the screen, or another
    // element or an advert takes it first); none when it would. Screen points in the message
    // are pixels from the top-left, as scripts and screenshots give them.
    static std::optional<std::string> whyNotPressable(Runtime& runtime, const Element& element);
    // The screen rectangle a press reaches the control in: its own and that of each element
    // below it that takes hits and hands its presses up to it.
    static Rect hitArea(const Element& control);
    // The screen rectangle of the element's text as drawn (its lines' extent), or none.
    static std::optional<Rect> textBox(const Element& element);
    // The element of the scene drawn last at a screen point (by its fill, picture or the lines
    // of its text), overlays included: what the user sees there, or null. Adverts, drawn over
    // the scene, are not looked at (Runtime::overlayAt says where they are).
    static const Element* drawnAt(Runtime& runtime, Vec2 point);
};

}  // namespace platform
