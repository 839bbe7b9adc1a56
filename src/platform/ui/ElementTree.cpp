#include "platform/ui/ElementTree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    return r.w > 0.0f && r.h > 0.0f ? std::optional<Rect>(r) : std::nullopt;
}

std::string roleOf(const Element& e) {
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
        const std::optional<Rect> shown = overlap(e.screenRect(), clip);
        if (shown) {
            if (std::string role = roleOf(e); !role.empty()) {
                const Rect r = e.screenRect();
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
            inner = *shown;
        }
        for (const auto& child : e.children()) {
            visit(*child, path, inner);
        }
    }
};

void appendEscaped(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
                    out += code;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

std::string whole(float v) {
    return std::to_string(static_cast<long long>(std::lround(v)));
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
    std::string out = "{\"screen\": {\"w\": " + whole(scene.screenPixels().x) +
                      ", \"h\": " + whole(scene.screenPixels().y) +
                      ", \"dpi\": " + whole(scene.density()) + "},\n \"elements\": [";
    bool first = true;
    for (const VisibleElement& e : visibleElements(scene, focused)) {
        out += first ? "\n  {" : ",\n  {";
        first = false;
        out += "\"path\": ";
        appendEscaped(out, e.path);
        out += ", \"name\": ";
        appendEscaped(out, e.name);
        out += ", \"role\": ";
        appendEscaped(out, e.role);
        out += ", \"label\": ";
        appendEscaped(out, e.label);
        out += ", \"rect\": [" + whole(e.rect.x) + ", " + whole(e.rect.y) + ", " + whole(e.rect.w) +
               ", " + whole(e.rect.h) + "], \"states\": [";
        for (std::size_t i = 0; i < e.states.size(); ++i) {
            out += i == 0 ? "" : ", ";
            appendEscaped(out, e.states[i]);
        }
        out += "]}";
    }
    out += "\n ]}\n";
    return out;
}

}  // namespace platform
