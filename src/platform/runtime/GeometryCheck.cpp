/*
 * Lays the scene out, flattens its active elements into draw order, then holds shown controls,
 * texts and pictures against the screen, the adverts, each other and the size rules, giving one
 * line of text per problem. Each entry of the order carries the clip it is drawn under, so later
 * steps can work on the visible part of a rectangle. Covering is judged by asking EventSystem what
 * sample points hit and comparing places in the order. The layout pass has to come first, because
 * rectangles are read from the elements as they stand. Rectangles have y growing upwards; only the
 * messages count it from the top.
 */
#include "platform/runtime/GeometryCheck.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "platform/runtime/Behaviour.h"  // Runtime.h needs the complete type
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {

constexpr float kTolerance = 1.0f;  // pixels: rounding of the layout is no fault

// A negative side counts as empty as well as a zero one, so area is never worked out from two
// sides of doubtful sign.
bool empty(const Rect& r) {
    return r.w <= 0.0f || r.h <= 0.0f;
}

// Each edge may pass the screen's by the tolerance: on a screen 1080 wide a right edge at 1081 is
// inside, one at 1081.5 is not.
bool inside(const Rect& r, const Rect& screen) {
    return r.x >= screen.x - kTolerance && r.y >= screen.y - kTolerance &&
           r.x + r.w <= screen.x + screen.w + kTolerance &&
           r.y + r.h <= screen.y + screen.h + kTolerance;
}

// The shared part must exceed the tolerance both ways, so texts that merely touch do not count: a
// common strip of 40x1 is no overlap, one of 40x2 is.
bool overlapping(const Rect& a, const Rect& b) {
    const Rect i = intersection(a, b);
    return i.w > kTolerance && i.h > kTolerance;
}

Vec2 centreOf(const Rect& r) {
    return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
}

// A picture turned by a quarter turn shows its rectangle turned about its centre.
Rect turned(const Rect& r, float degrees) {
    // Gives the upright box around the turned rectangle. 100x40 at 90 degrees becomes 40x100 about
    // the same centre; at 45 degrees both sides become about 99, which is larger than the picture
    // itself. The absolute values keep the sides positive at every angle.
    const float rad = degrees * 3.14159265f / 180.0f;
    const float c = std::abs(std::cos(rad));
    const float s = std::abs(std::sin(rad));
    const float w = r.w * c + r.h * s;
    const float h = r.w * s + r.h * c;
    const Vec2 m = centreOf(r);
    return {m.x - w / 2.0f, m.y - h / 2.0f, w, h};
}

// Puts up to two ancestors before the name, as in "Panel/Row/Icon", so that elements of the same
// name can be told apart in a message.
std::string nameOf(const Element& e) {
    std::string path = e.name().empty() ? "(unnamed)" : e.name();
    int depth = 0;
    for (const Element* p = e.parent(); p && depth < 2; p = p->parent(), ++depth) {
        path = (p->name().empty() ? "(unnamed)" : p->name()) + "/" + path;
    }
    return "\"" + path + "\"";
}

// The height is turned round for the reader: on a screen 2000 high, a y of 1900 prints as 100.
std::string pointText(Vec2 p, const Rect& screen) {
    return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(screen.h - p.y))) + ")";
}

// The rectangle's y is its lower edge, so the height is taken off too to reach the top: with y
// 1500 and h 100 on a screen 2000 high, the message says 400.
std::string rectText(const Rect& r, const Rect& screen) {
    return "[" + std::to_string(static_cast<int>(std::lround(r.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(screen.h - r.y - r.h))) + " " +
           std::to_string(static_cast<int>(std::lround(r.w))) + "x" +
           std::to_string(static_cast<int>(std::lround(r.h))) + "]";
}

// Every element in the order the renderer draws it, with the clip it is drawn under.
class DrawOrder {
public:
    // The clip comes from the ancestors alone; an element that clips its children is not cut by
    // its own rectangle here.
    struct Entry {
        Element* element;
        Rect clip;
    };

    explicit DrawOrder(const Scene& scene) {
        screen_ = {0.0f, 0.0f, scene.screenPixels().x, scene.screenPixels().y};
        const float far = 1e9f;  // no clip but the elements': the screen's edge is checked
        const Rect unclipped{-far, -far, 2.0f * far, 2.0f * far};
        for (const auto& root : scene.roots()) {
            visit(*root, unclipped, nullptr);
        }
        // Stable, so overlays of equal order keep the order in which the walk met them.
        std::stable_sort(overlays_.begin(), overlays_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // visit may append an overlay found inside another while this loop runs. The loop
        // therefore goes by index and reads the size anew; iterators could be invalidated by the
        // growth. Such late ones are walked after those already queued.
        for (std::size_t i = 0; i < overlays_.size(); ++i) {
            visit(*overlays_[i].second, unclipped, overlays_[i].second);
        }
    }

    const std::vector<Entry>& entries() const { return entries_; }
    const Rect& screen() const { return screen_; }
    // An element the walk did not list gets 0, the place of the first one drawn, so it never ranks
    // above another.
    std::size_t indexOf(const Element* e) const {
        const auto it = index_.find(e);
        return it == index_.end() ? 0 : it->second;
    }

private:
    void visit(Element& e, const Rect& clip, const Element* overlayRoot) {
        // An inactive element takes its whole subtree out of the order.
        if (!e.activeSelf()) {
            return;
        }
        // An overlay met on the way is put off until the ordinary elements are done. When its own
        // turn comes it is the overlayRoot and must pass this test, or it would be queued again
        // without end.
        if (&e != overlayRoot) {
            if (const auto* overlay = e.getKind<OverlayLayer>()) {
                overlays_.emplace_back(overlay->order(), &e);
                return;
            }
        }
        // The place is taken before the children are walked, so a child has a higher index than
        // its parent and counts as drawn over it.
        index_[&e] = entries_.size();
        entries_.push_back({&e, clip});
        // Nested clips narrow one another: what a child shows must lie in every clipping ancestor.
        const Rect inner = e.clipsChildren() ? intersection(e.screenRect(), clip) : clip;
        for (const auto& child : e.children()) {
            visit(*child, inner, overlayRoot);
        }
    }

    Rect screen_;
    std::vector<Entry> entries_;
    std::vector<std::pair<int, Element*>> overlays_;
    std::unordered_map<const Element*, std::size_t> index_;
};

// Takes presses, and is not a control switched to display only.
bool interactive(const Element& e) {
    if (!EventSystem::handlesPress(e)) {
        return false;
    }
    // A component the element lacks has no say, while each one it has must be interactable. An
    // element that handles presses with none of the three passes.
    const Button* button = e.get<Button>();
    const Toggle* toggle = e.get<Toggle>();
    const Slider* slider = e.get<Slider>();
    return (!button || button->interactable()) && (!toggle || toggle->interactable()) &&
           (!slider || slider->interactable());
}

// Hits on an element's own ancestors or descendants are not taken as something covering it.
bool related(const Element& a, const Element& b) {
    return &a == &b || a.isDescendantOf(b) || b.isDescendantOf(a);
}

// An empty first rectangle is the starting value of a union and gives way to the second, or the
// origin would be drawn into the result. The second is not tested, so callers must pass one with
// area.
Rect bounds(const Rect& a, const Rect& b) {
    if (empty(a)) {
        return b;
    }
    const float x = std::min(a.x, b.x);
    const float y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

// Adds the rectangles below e that take hits for the control (stopping at controls of their own).
void addHitRects(const Element& e, Rect& area) {
    for (const auto& child : e.children()) {
        // A child that handles presses itself keeps them, so neither it nor what lies below it
        // adds to this control's area.
        if (!child->activeSelf() || EventSystem::handlesPress(*child)) {
            continue;
        }
        if (EventSystem::takesHits(*child) && !empty(child->screenRect())) {
            area = bounds(area, child->screenRect());
        }
        // A clipping child adds at most its own rectangle, since elements below it may extend past
        // the clip. A child that takes no hits is still searched.
        if (!child->clipsChildren()) {
            addHitRects(*child, area);
        }
    }
}

std::string number(float v) {
    return std::to_string(static_cast<int>(std::lround(v)));
}

// The draw order is taken once, in the constructor, so the tree must be laid out before that and
// stay unchanged while the checks run. A dp is a pixel at 160 dots per inch: a density of 480
// gives 3 pixels per dp.
class Checker {
public:
    Checker(Runtime& runtime, const GeometryRules& rules)
        : runtime_(runtime),
          rules_(rules),
          order_(runtime.scene()),
          pxPerDp_(runtime.scene().density() / 160.0f) {}

    std::vector<std::string> run() {
        std::vector<std::pair<Rect, const Element*>> texts;
        for (const DrawOrder::Entry& entry : order_.entries()) {
            const Element& e = *entry.element;
            if (interactive(e)) {
                checkInteractive(e, intersection(e.screenRect(), entry.clip));
            }
            // The extent of the lines is measured, not the element's rectangle, so a roomy label
            // around a short text causes no report.
            if (const auto box = GeometryCheck::textBox(e)) {
                const Rect shown = intersection(*box, entry.clip);
                if (checkShown(e, shown, "text")) {
                    // Only texts that count as shown are kept for the overlap pass, so a page
                    // behind a dialog does not clash with the dialog's texts.
                    texts.emplace_back(shown, &e);
                    checkTextSize(e);
                }
            }
            if (const auto* image = e.getKind<Image>();
                image && image->picture() && !image->hidden() && image->color().a > 0.0f) {
                checkShown(
                    e, intersection(turned(e.screenRect(), e.transform().rotationZ), entry.clip),
                    "picture");
            }
        }
        // Starting j after i compares each pair once and no text with itself.
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                if (overlapping(texts[i].first, texts[j].first)) {
                    problems_.push_back("text " + nameOf(*texts[i].second) + " " +
                                        rectText(texts[i].first, order_.screen()) +
                                        " overlaps text " + nameOf(*texts[j].second) + " " +
                                        rectText(texts[j].first, order_.screen()));
                }
            }
        }
        // A member is not moved implicitly on return. This hands the list over without a copy and
        // leaves the checker's own empty.
        return std::move(problems_);
    }

    // What covers the point, drawn over the element: the name of an element, or of an advert.
    struct Cover {
        std::string by;
        bool advert = false;
    };
    std::optional<Cover> coverAt(const Element& e, Vec2 p) const {
        // Asked before the scene, because these overlays lie over all of its elements.
        if (const char* overlay = runtime_.overlayAt(p)) {
            return Cover{"\"" + std::string(overlay) + "\"", true};
        }
        const Element* hit = EventSystem::hitTest(runtime_.scene(), p);
        // The hit may lie beneath e, when e itself takes no hits: a caption above a panel can
        // report the panel. The lower index tells that this is not a cover.
        if (!hit || related(*hit, e) || order_.indexOf(hit) < order_.indexOf(&e)) {
            return std::nullopt;
        }
        return Cover{nameOf(*hit), false};
    }

private:
    // Shown: not wholly covered by the scene (a page behind a dialog is not shown) and no
    // interstitial open. Reports one that is partly covered, or covered by a banner, and one
    // that reaches past the screen.
    bool checkShown(const Element& e, const Rect& shown, const char* what) {
        if (empty(shown) || empty(intersection(shown, order_.screen()))) {
            return false;  // clipped away, or moved off the screen on purpose (hidden bars)
        }
        // The points are the centres of a 3x3 grid over the shown part; for a width of 600 they
        // lie at 100, 300 and 500.
        int coveredByScene = 0;
        std::optional<std::string> by;
        for (float fx : {1.0f / 6.0f, 0.5f, 5.0f / 6.0f}) {
            for (float fy : {1.0f / 6.0f, 0.5f, 5.0f / 6.0f}) {
                const Vec2 p{shown.x + shown.w * fx, shown.y + shown.h * fy};
                if (const char* overlay = runtime_.overlayAt(p);
                    overlay && std::string_view(overlay) == "Interstitial") {
                    return false;
                }
                if (auto c = coverAt(e, p)) {
                    // Adverts are left out of the count, so an element wholly under a banner is
                    // still reported rather than taken as hidden. The name kept is that of the
                    // last cover met.
                    coveredByScene += c->advert ? 0 : 1;
                    by = std::move(c->by);
                }
            }
        }
        if (coveredByScene == 9) {
            return false;
        }
        if (by) {
            problems_.push_back(std::string(what) + " " + nameOf(e) + " " +
                                rectText(shown, order_.screen()) + " is partly covered by " + *by);
        }
        if (!inside(shown, order_.screen())) {
            problems_.push_back(std::string(what) + " " + nameOf(e) + " " +
                                rectText(shown, order_.screen()) + " reaches past the screen");
        }
        return true;
    }

    void checkTextSize(const Element& e) {
        // Pixels go to dp, then to sp: 36 pixels at 3 per dp and a scale of 1 are 12 sp. Against a
        // minimum of 12, 35 pixels (11.67) pass with the half added and 34 (11.33) do not. The
        // label is not tested for null, so e must be one that textBox gave a box for.
        const float sp =
            static_cast<float>(e.getKind<Label>()->pixelFontSize()) / pxPerDp_ / Scene::spScale();
        // Half an sp is the rounding of a font size to whole pixels.
        if (sp + 0.5f < rules_.minTextSp) {
            problems_.push_back("text " + nameOf(e) + " is " + number(sp) + " sp, under " +
                                number(rules_.minTextSp) + " sp");
        }
    }

    // Measured unclipped: a row scrolled half out of its list is as big as the others.
    void checkTargetSize(const Element& e) {
        const Rect area = GeometryCheck::hitArea(e);
        const float w = area.w / pxPerDp_;
        const float h = area.h / pxPerDp_;
        // Here the tolerance is one dp: a rule of 48 accepts 47. A rule of 0 gives -1, which no
        // side falls below.
        const float least = rules_.minTargetDp - kTolerance;
        if (w < least || h < least) {
            problems_.push_back("control " + nameOf(e) + " is " + number(w) + "x" + number(h) +
                                " dp, under " + number(rules_.minTargetDp) + " dp");
        }
    }

    void checkInteractive(const Element& e, const Rect& shown) {
        if (!checkShown(e, shown, "control")) {
            return;
        }
        checkTargetSize(e);
        // The centre of the visible part is pressed, so a row half scrolled out is tried where it
        // can be touched.
        const Vec2 c = centreOf(shown);
        if (runtime_.overlayAt(c) != nullptr) {
            return;  // reported as covered
        }
        // A press may go to a control inside this one (the options inside a swipe area).
        const Element* target = EventSystem::pressTarget(runtime_.scene(), c);
        if (!target || (target != &e && !target->isDescendantOf(e))) {
            problems_.push_back("control " + nameOf(e) + ": a press at its centre " +
                                pointText(c, order_.screen()) + " reaches " +
                                (target ? nameOf(*target) : std::string("nothing")));
        }
    }

    Runtime& runtime_;
    GeometryRules rules_;
    DrawOrder order_;
    float pxPerDp_;
    std::vector<std::string> problems_;
};

// Whether the element draws at p: the lines of its text, or a fill or picture that shows.
bool drawsAt(const Element& e, Vec2 p, const Palette& palette) {
    if (const auto box = GeometryCheck::textBox(e); box && box->contains(p)) {
        return true;
    }
    const auto* image = e.getKind<Image>();
    return image && !image->hidden() && palette.resolve(image->color()).a > 0.0f &&
           turned(e.screenRect(), e.transform().rotationZ).contains(p);
}

}  // namespace

std::optional<Rect> GeometryCheck::textBox(const Element& e) {
    const auto* label = e.getKind<Label>();
    if (!label || label->hidden() || label->text().empty() || label->color().a <= 0.0f) {
        return std::nullopt;
    }
    const TextLayout& layout = label->textLayout();
    const Rect box = e.screenRect();
    const float w = layout.width;
    const float h = layout.height();
    // The text is placed by its own width: 120 in a box of 200 moves 40 when centred and 80 when
    // right-aligned. In a box of 100 the centred text starts 10 left of it and sticks out on both
    // sides.
    float x = box.x;
    if (label->hAlign() == HAlign::Center) {
        x += (box.w - w) / 2.0f;
    } else if (label->hAlign() == HAlign::Right) {
        x += box.w - w;
    }
    // The box's y is its bottom, so text aligned to the top starts one text height below the upper
    // edge.
    float y = box.y + box.h - h;
    if (label->vAlign() == VAlign::Middle) {
        y = box.y + (box.h - h) / 2.0f;
    } else if (label->vAlign() == VAlign::Bottom) {
        y = box.y;
    }
    return Rect{x, y, w, h};
}

std::vector<std::string> GeometryCheck::run(Runtime& runtime, const GeometryRules& rules) {
    LayoutPass::run(runtime.scene());
    return Checker(runtime, rules).run();
}

Rect GeometryCheck::hitArea(const Element& control) {
    // A control that takes no hits itself starts from an empty rectangle, which the first child's
    // replaces. The result is one enclosing rectangle, gaps between children included.
    Rect area = EventSystem::takesHits(control) ? control.screenRect() : Rect{};
    addHitRects(control, area);
    return area;
}

const Element* GeometryCheck::drawnAt(Runtime& runtime, Vec2 point) {
    LayoutPass::run(runtime.scene());
    const DrawOrder order(runtime.scene());
    const auto& entries = order.entries();
    // Walking back from the last drawn, the first match is the topmost one.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->clip.contains(point) && drawsAt(*it->element, point, runtime.palette())) {
            return it->element;
        }
    }
    return nullptr;
}

std::optional<std::string> GeometryCheck::whyNotPressable(Runtime& runtime, const Element& e) {
    LayoutPass::run(runtime.scene());
    const Scene& scene = runtime.scene();
    const Rect screen{0.0f, 0.0f, scene.screenPixels().x, scene.screenPixels().y};
    // This is the centre of the whole element, not of its clipped part as in the checker.
    const Vec2 c = centreOf(e.screenRect());
    if (!screen.contains(c)) {
        return "its centre " + pointText(c, screen) + " is off the screen";
    }
    const auto covered = [&](const std::string& by) {
        return "its centre " + pointText(c, screen) + " is covered by " + by;
    };
    if (const char* overlay = runtime.overlayAt(c)) {
        return covered("\"" + std::string(overlay) + "\"");
    }
    // For an element that handles presses, the press target decides, and any other target is named
    // as the cover. Other elements, and those for which no target is found, are judged by the
    // plain hit below.
    if (EventSystem::handlesPress(e)) {
        const Element* target = EventSystem::pressTarget(scene, c);
        if (target == &e) {
            return std::nullopt;
        }
        if (target) {
            return covered(nameOf(*target));
        }
    }
    const Element* hit = EventSystem::hitTest(scene, c);
    if (!hit || related(*hit, e)) {
        return std::nullopt;
    }
    return covered(nameOf(*hit));
}

}  // namespace platform
