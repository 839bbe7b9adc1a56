/*
 * Walks a scene's roots depth first and lists the elements that have a role and overlap the
 * screen, either as records or as JSON text. Walk carries the path and the current clip rectangle
 * down the tree, while roleOf, labelOf and statesOf read each element's components. Positions come
 * from the stored screen rectangles, so they are as old as the last layout pass.
 */
#include "platform/ui/ElementTree.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ui/Button.h"
#include "platform/ui/ControlStates.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scene.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {

// The part of a within b; none where they do not meet.
std::optional<Rect> overlap(const Rect& a, const Rect& b) {
    const Rect r = intersection(a, b);
    // Touching edges or an empty rectangle do not count as meeting.
    return r.w > 0.0f && r.h > 0.0f ? std::optional<Rect>(r) : std::nullopt;
}

std::string roleOf(const Element& e) {
    // The first match wins: a role from the layout beats the components, and a button that also
    // has an image is still a button. An empty result keeps the element out of the list, but its
    // children are still visited.
    if (!e.role().empty()) {
        return e.role();
    }
    if (e.get<Button>()) {
        return "button";
    }
    if (const auto* toggle = e.get<Toggle>()) {
        return toggle->group() ? "radio" : "checkbox";
    }
    if (e.get<Slider>()) {
        return "slider";
    }
    if (e.get<ScrollView>()) {
        return "list";
    }
    if (const auto* label = e.get<Label>(); label && !label->hidden() && !label->text().empty()) {
        return "text";
    }
    if (const auto* image = e.get<Image>(); image && image->picture() && !image->hidden()) {
        return "image";
    }
    return {};
}

// A control reads as the first text inside it; an image as its picture's name.
std::string labelOf(const Element& e) {
    // A label on the element itself comes first, even for a button.
    if (const auto* label = e.get<Label>()) {
        return label->text();
    }
    if (e.get<Button>() || e.get<Toggle>()) {
        const auto* inside = e.getInChildren<Label>();
        return inside ? inside->text() : std::string();
    }
    if (const auto* image = e.get<Image>()) {
        return image->resourceName();
    }
    return {};
}

std::vector<std::string> statesOf(const Element& e, const Element* focused) {
    std::vector<std::string> states;
    const auto* toggle = e.get<Toggle>();
    // States are added in the order of kElementStates, which callers are promised; a new one has
    // to go in its place.
    if (toggle && toggle->isOn()) {
        states.emplace_back("checked");
    }
    if (drawnDisabled(e)) {  // as drawn: a flag inside a row that takes the press is not
        states.emplace_back("disabled");
    }
    if (&e == focused) {
        states.emplace_back("focused");
    }
    return states;
}

struct Walk {
    const Scene& scene;
    const Element* focused;
    std::vector<VisibleElement>& out;

    void visit(const Element& e, const std::string& parentPath, const Rect& clip) {
        if (!e.activeInHierarchy()) {
            return;
        }
        const std::string path = parentPath.empty() ? e.name() : parentPath + "/" + e.name();
        // Being off screen does not end the walk, since children may reach outside an element that
        // does not clip.
        const std::optional<Rect> shown = overlap(e.screenRect(), clip);
        if (shown) {
            if (std::string role = roleOf(e); !role.empty()) {
                const Rect r = e.screenRect();
                // Screen rectangles have y up from the bottom, the result has y down from the top.
                // On a screen 1000 high, y 700 and h 200 give top 100. The full rectangle is
                // reported, not just the part that shows.
                const float top = scene.screenPixels().y - (r.y + r.h);
                out.push_back({path, e.name(), std::move(role), labelOf(e),
                               Rect{r.x, top, r.w, r.h}, statesOf(e, focused)});
            }
        }
        Rect inner = clip;
        if (e.clipsChildren()) {
            if (!shown) {
                return;  // nothing inside can show
            }
            // Already cut to the outer clip, so nested clipping elements can only narrow it.
            inner = *shown;
        }
        for (const auto& child : e.children()) {
            visit(*child, path, inner);
        }
    }
};

long long whole(float v) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::lround(v);
}

}  // namespace

bool isElementRole(std::string_view role) {
    return std::find(kElementRoles.begin(), kElementRoles.end(), role) != kElementRoles.end();
}

std::vector<VisibleElement> visibleElements(const Scene& scene, const Element* focused) {
    std::vector<VisibleElement> out;
    const Rect screen{0.0f, 0.0f, scene.screenPixels().x, scene.screenPixels().y};
    Walk walk{scene, focused, out};
    for (const auto& root : scene.roots()) {
        walk.visit(*root, "", screen);
    }
    return out;
}

std::string visibleElementsJson(const Scene& scene, const Element* focused) {
    // One element a line, so that the file reads and greps line by line. A label cut inside a
    // character is written with U+FFFD rather than refused.
    const auto text = [](const nlohmann::ordered_json& value) {
        return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    };
    const nlohmann::ordered_json screen = {{"w", whole(scene.screenPixels().x)},
                                           {"h", whole(scene.screenPixels().y)},
                                           {"dpi", whole(scene.density())}};
    std::string out = "{\"screen\": " + text(screen) + ",\n \"elements\": [";
    // The first element gets no comma and later ones get theirs in front, so none trails before
    // the closing bracket.
    const char* separator = "\n  ";
    for (const VisibleElement& e : visibleElements(scene, focused)) {
        // The library reads the list of string-keyed pairs as an object and the four numbers as an
        // array; ordered_json keeps the keys in this order.
        const nlohmann::ordered_json element = {
            {"path", e.path},
            {"name", e.name},
            {"role", e.role},
            {"label", e.label},
            {"rect", {whole(e.rect.x), whole(e.rect.y), whole(e.rect.w), whole(e.rect.h)}},
            {"states", e.states}};
        out += separator + text(element);
        separator = ",\n  ";
    }
    out += "\n ]}\n";
    return out;
}

}  // namespace platform
