/*
 * Turns anchors, offsets and content into final rectangles, walking from each root down to its
 * children. An element's own size is settled first, then its children are stacked if it is a
 * group, and only then are they visited, so each child reads a finished parent. Heights that
 * depend on content are measured ahead of that walk by recursing into the subtree. Results go back
 * into the elements' transforms, where the next pass starts from them.
 */
#include "platform/ui/LayoutPass.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Element.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scene.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {
namespace {

// Gives each pass its own number, so heights remembered on elements in an earlier round no longer
// match and are measured afresh.
unsigned nextPass = 0;

Rect ownRectOf(const RectTransform& t, const Rect& parent) {
    return t.ownRect(parent);
}

// The font's scale over the element's lengths: sp in a dp layout.
float textScaleOf(const Element& e) {
    return e.countsInDp() ? Scene::spScale() : 1.0f;
}

}  // namespace

LayoutPass::LayoutPass(Scene& scene)
    : scene_(scene), canvasScale_(scene.canvasScale()), pass_(++nextPass) {}

bool LayoutPass::run(Scene& scene) {
    if (!scene.layoutDirty()) {
        return false;
    }
    // The flag is cleared before the walk so that a mark made during it asks for another round.
    // After four rounds any remaining mark is dropped, which keeps content that dirties itself
    // each time from looping forever.
    for (int round = 0; round < 4 && scene.layoutDirty(); ++round) {
        scene.clearLayoutDirty();
        LayoutPass(scene).layOutRoots();
    }
    scene.clearLayoutDirty();
    scene.markChanged();
    return true;
}

void LayoutPass::layOutRoots() {
    const Rect canvas = scene_.canvasRect();
    for (std::size_t i = 0; i < scene_.roots().size(); ++i) {
        layOut(*scene_.roots()[i], canvas, {0.0f, 0.0f}, {canvasScale_, canvasScale_}, 1.0f,
               nullptr);
    }
}

void LayoutPass::layOut(Element& e, const Rect& given, Vec2 parentOrigin, Vec2 givenScale,
                        float parentUnits, ScrollView* scroll) {
    if (!e.activeSelf()) {
        return;
    }
    // Where the unit changes, the parent's rectangle is counted in this element's units and
    // each of them covers more pixels.
    float units = parentUnits;
    if (e.units() != LengthUnits::Inherit) {
        units = e.units() == LengthUnits::Dp ? scene_.dpUnitFactor() : 1.0f;
    }
    // With a parent at 1 and this element at 3, a parent 300 wide counts as 100 units here, and
    // each unit covers three times the pixels.
    const float change = units / parentUnits;
    const Rect parent = change == 1.0f ? given
                                       : Rect{given.x / change, given.y / change, given.w / change,
                                              given.h / change};
    const Vec2 parentScale{givenScale.x * change, givenScale.y * change};
    // Must come before rectIn below, because it rewrites the height that rectIn reads. Scroll
    // content is placed after it for the same reason: its height has to be known.
    fitHeight(e, parent);
    if (scroll && scroll->content() == &e) {
        scroll->placeContent(parent);
    }
    RectTransform& t = e.transform_;
    const Rect r = t.rectIn(parent);
    // The element's own space has its pivot at zero: 200 wide with pivot 0.5 runs from -100 to
    // 100. The origin below is that pivot point, so local scale grows the element around it.
    const Rect own{-t.pivot.x * r.w, -t.pivot.y * r.h, r.w, r.h};
    const Vec2 origin{parentOrigin.x + (r.x + t.pivot.x * r.w) * parentScale.x,
                      parentOrigin.y + (r.y + t.pivot.y * r.h) * parentScale.y};
    const Vec2 scale{parentScale.x * t.localScale.x, parentScale.y * t.localScale.y};
    e.setLaidOut(origin, scale, own);
    if (Label* label = e.getKind<Label>(); label && scene_.text()) {
        // Local scale is left out of the pixel size, so scaling an element does not move its line
        // breaks.
        label->layOut(*scene_.text(), canvasScale_ * units, own.w, textScaleOf(e));
    }
    if (const auto* group = e.getKind<VerticalLayoutGroup>()) {
        arrange(e, *group, own);
    }
    // Replaced for the subtree only; siblings of this element still get the outer scroll view.
    if (auto* ownScroll = e.getKind<ScrollView>()) {
        scroll = ownScroll;
    }
    for (std::size_t i = 0; i < e.children_.size(); ++i) {
        layOut(*e.children_[i], own, origin, scale, units, scroll);
    }
}

void LayoutPass::fitHeight(Element& e, const Rect& parent) {
    const auto* fitter = e.getKind<ContentSizeFitter>();
    if (!fitter || !fitter->fitsHeight()) {
        return;
    }
    RectTransform& t = e.transform_;
    const float width = t.rectIn(parent).w;
    const float height = measure(e, width, parent);
    // The anchors already contribute their span of the parent, so it is taken off: a height of 200
    // stretched over a parent of 600 needs -400.
    t.sizeDelta.y = height - (t.anchorMax.y - t.anchorMin.y) * parent.h;
}

// Preferred height at a width, remembered for the rest of the pass.
float LayoutPass::measure(Element& e, float width, const Rect& parent) {
    if (e.measuredPass_ == pass_ && e.measuredWidth_ == width) {
        return e.measuredHeight_;
    }
    float height = 0.0f;
    if (const auto* group = e.getKind<VerticalLayoutGroup>()) {
        const Padding& pad = group->padding();
        const Rect groupRect{0.0f, 0.0f, width, ownRectOf(e.transform_, parent).h};
        const float inner = width - pad.left - pad.right;
        int count = 0;
        height = pad.top + pad.bottom;
        for (const auto& child : e.children_) {
            if (child->activeSelf()) {
                height += childHeight(*group, *child, inner, groupRect);
                ++count;
            }
        }
        // Spacing goes between active children only: paddings of 10 and 10, three children of 50
        // and spacing 5 make 180. An empty group is just its padding.
        height += count > 1 ? group->spacing() * static_cast<float>(count - 1) : 0.0f;
    } else if (Label* label = e.getKind<Label>(); label && scene_.text()) {
        height = label->preferredHeight(*scene_.text(), canvasScale_ * e.unitFactor(), width,
                                        textScaleOf(e));
    } else {
        // A label also ends here while the scene has no text engine.
        height = ownRectOf(e.transform_, parent).h;
    }
    e.measuredPass_ = pass_;
    e.measuredWidth_ = width;
    e.measuredHeight_ = height;
    return height;
}

float LayoutPass::childHeight(const VerticalLayoutGroup& group, Element& child, float width,
                              const Rect& groupRect) {
    float w = group.controlsChildWidth() ? width : child.transform_.rectIn(groupRect).w;
    // Measuring at the uncapped width would give wrapped text fewer lines than it gets in the end,
    // and so too small a height.
    if (const float most = child.transform_.maxWidth; most > 0.0f && w > most) {
        w = most;  // a column narrower than the group, as rectIn will make it
    }
    // A child that fits its own height is measured even if the group leaves heights alone, since
    // its current rectangle may be out of date.
    if (group.controlsChildHeight() || child.getKind<ContentSizeFitter>()) {
        return measure(child, w, groupRect);
    }
    return child.transform_.rectIn(groupRect).h;
}

void LayoutPass::arrange(Element& e, const VerticalLayoutGroup& group, const Rect& own) {
    const Padding& pad = group.padding();
    const float inner = own.w - pad.left - pad.right;
    float stack = 0.0f;
    int count = 0;
    for (const auto& child : e.children_) {
        if (child->activeSelf()) {
            stack += childHeight(group, *child, inner, own);
            ++count;
        }
    }
    stack += count > 1 ? group.spacing() * static_cast<float>(count - 1) : 0.0f;
    // Negative when the children overflow. With 100 to spare, Middle starts 50 lower and Bottom
    // 100 lower; with -40, Middle starts 20 above the padded top.
    const float room = own.h - pad.top - pad.bottom - stack;
    float top = own.y + own.h - pad.top;
    if (group.childVAlign() == VAlign::Middle) {
        top -= room * 0.5f;
    } else if (group.childVAlign() == VAlign::Bottom) {
        top -= room;
    }
    const Vec2 corner{own.x, own.y + own.h};  // the children's anchor: the group's top-left
    for (const auto& child : e.children_) {
        if (!child->activeSelf()) {
            continue;
        }
        RectTransform& t = child->transform_;
        // Width and height are read before the anchors below are overwritten. With both anchors on
        // one point, sizeDelta is the size itself, so a later pass reads back the same values.
        const float w = group.controlsChildWidth() ? inner : t.rectIn(own).w;
        const float h = childHeight(group, *child, inner, own);
        float left = own.x + pad.left;
        if (group.childHAlign() == HAlign::Center) {
            left += (inner - w) * 0.5f;
        } else if (group.childHAlign() == HAlign::Right) {
            left += inner - w;
        }
        t.anchorMin = {0.0f, 1.0f};
        t.anchorMax = {0.0f, 1.0f};
        t.sizeDelta = {w, h};
        // Offset of the child's pivot from the group's top-left, with y upwards. For left -90, top
        // 40, corner (-100, 50) and a centred pivot, a 180 by 40 child gets (100, -30).
        t.anchoredPosition = {left + t.pivot.x * w - corner.x, top - h + t.pivot.y * h - corner.y};
        top -= h + group.spacing();
    }
}

}  // namespace platform
