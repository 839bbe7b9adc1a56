#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Geometry.h"

namespace platform {

class Element;
class Scene;

// What a user can see on the screen, element by element, as a screen reader would name it: the
// script command `tree` writes it, and the browser's accessibility mirror can be built from it.
struct VisibleElement {
    std::string path;  // names from the root, joined by '/'
    std::string name;
    std::string role;                 // one of kElementRoles
    std::string label;                // the text a user reads on it
    Rect rect;                        // pixels, x and y of the top-left corner, y down
    std::vector<std::string> states;  // of kElementStates, in that order
};

inline constexpr std::array<std::string_view, 11> kElementRoles{
    "button", "checkbox", "radio",    "slider", "text", "heading",
    "image",  "list",     "listitem", "dialog", "alert"};
inline constexpr std::array<std::string_view, 6> kElementStates{"checked", "selected", "disabled",
                                                                "focused", "pressed",  "expanded"};

bool isElementRole(std::string_view role);

// The elements of the live scene that have a role and show at least partly on the screen (as of
// the last layout pass), in drawing order. A role comes from the element's layout (`role`) or
// else from its components: Button, Toggle (radio in a group, else checkbox), Slider, ScrollView
// (list), Label (text), Image with a picture.
// States: checked (a toggle that is on), disabled (drawn so), focused (the element `focused`).
std::vector<VisibleElement> visibleElements(const Scene& scene, const Element* focused = nullptr);

// {"screen": {"w", "h", "dpi"}, "elements": [...]}, one element a line.
std::string visibleElementsJson(const Scene& scene, const Element* focused = nullptr);

}  // namespace platform
