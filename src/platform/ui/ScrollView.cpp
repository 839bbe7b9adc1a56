/*
 * Keeps a content element placed against a viewport along two axes. Drags and scrollBy merely
 * shift the content's anchored position, without limits, and setNormalizedPosition merely stores a
 * request. placeContent settles both during layout: it takes the request, or measures where the
 * content stands, as a position from 0 to 1 and turns that back into an offset. A copy from clone
 * needs remap, since its handles still name the original's elements.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

#include "platform/ui/CloneMap.h"
#include "platform/ui/ComponentType.h"
#include "platform/ui/Element.h"

namespace platform {

void ScrollView::describe(ComponentDescriber<ScrollView>& d) {
    d.field("horizontal", [](ScrollView& s, bool on) { s.setDirections(on, s.vertical()); })
        .field("vertical", [](ScrollView& s, bool on) { s.setDirections(s.horizontal(), on); })
        .reference("viewport",
                   [](ScrollView& s, Element& viewport) {
                       s.setViewport(&viewport);
                       return std::string();
                   })
        .reference("content", [](ScrollView& s, Element& content) {
            s.setContent(&content);
            return std::string();
        });
}
namespace {

// Offset along one axis that puts the content at normalised position n (0 = low edge).
float offsetFor(float n, float viewLow, float viewSize, float contentLow, float contentSize) {
    const float range = contentSize - viewSize;
    if (range <= 0.0f) {
        return (viewLow + viewSize) - (contentLow + contentSize);  // align the high edges
    }
    // With a view from 0 to 100 and content 300 long, range is 200: n = 1 puts the content's low
    // edge at -200, so its high edge meets the view's at 100.
    return (viewLow - n * range) - contentLow;
}

// The inverse of offsetFor; whenSmaller is the answer when there is no range to divide by. The
// clamp is what ends an overscroll: content 300 long with its low edge at 30, in a view from 0 to
// 100, gives -0.15, taken as 0, and offsetFor then moves it back by 30.
float normalizedAlong(float viewLow, float viewSize, float contentLow, float contentSize,
                      float whenSmaller) {
    const float range = contentSize - viewSize;
    if (range <= 0.0f) {
        return whenSmaller;
    }
    return std::clamp((viewLow - contentLow) / range, 0.0f, 1.0f);
}

}  // namespace

Element* ScrollView::viewport() const {
    Element* v = viewport_.get();
    return v ? v : &element();
}

void ScrollView::setViewport(Element* viewport) {
    viewport_ = Handle<Element>(viewport);
    // The element clips its children only while it is the viewport itself; otherwise the separate
    // viewport takes that over.
    element().setClipsChildren(viewport == nullptr || viewport == &element());
    this->viewport()->setClipsChildren(true);
}

void ScrollView::onAttached() {
    element().setClipsChildren(viewport_.get() == nullptr);
}

void ScrollView::setDirections(bool horizontal, bool vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

Vec2 ScrollView::normalizedPosition() const {
    // A request that still waits for layout is reported as if applied, so a caller reads back what
    // it set, clamped.
    if (pending_) {
        return *pending_;
    }
    const Element* content = content_.get();
    if (!content) {
        return {0.0f, 1.0f};
    }
    const Rect view = viewport()->rect();
    const Rect c = content->transform().rectIn(view);
    return {normalizedAlong(view.x, view.w, c.x, c.w, 0.0f),
            normalizedAlong(view.y, view.h, c.y, c.h, 1.0f)};
}

void ScrollView::setNormalizedPosition(Vec2 position) {
    pending_ = Vec2{std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
    markLayoutDirty();
}

bool ScrollView::placeContent(const Rect& view) {
    Element* content = content_.get();
    if (!content) {
        pending_.reset();
        return false;
    }
    const Rect c = content->transform().rectIn(view);
    const Vec2 target = pending_ ? *pending_
                                 : Vec2{normalizedAlong(view.x, view.w, c.x, c.w, 0.0f),
                                        normalizedAlong(view.y, view.h, c.y, c.h, 1.0f)};
    // A request is used once; later passes start from where the content then stands.
    pending_.reset();
    float dx = 0.0f;
    float dy = 0.0f;
    if (horizontal_) {
        // Content no wider than the view goes to the left edge, where offsetFor would align the
        // right ones. Vertically offsetFor's choice is kept, so short content sits at the top.
        dx = c.w <= view.w ? view.x - c.x : offsetFor(target.x, view.x, view.w, c.x, c.w);
    }
    if (vertical_) {
        dy = offsetFor(target.y, view.y, view.h, c.y, c.h);
    }
    const bool moved = dx != 0.0f || dy != 0.0f;
    if (moved) {
        RectTransform& t = content->transformForLayout();
        t.anchoredPosition.x += dx;
        t.anchoredPosition.y += dy;
    }
    // The listener runs even when nothing moved. After a move the rectangle is read again, because
    // c holds the place before it.
    if (placed_) {
        placed_(view, moved ? content->transform().rectIn(view) : c);
    }
    return moved;
}

// Limits are left to placeContent. A position still pending overrides this move on the axes that
// scroll, because placeContent goes straight to it.
void ScrollView::scrollBy(Vec2 units) {
    Element* content = content_.get();
    if (!content || !live()) {
        return;
    }
    RectTransform& t = content->editTransform();
    if (horizontal_) {
        t.anchoredPosition.x -= units.x;
    }
    if (vertical_) {
        t.anchoredPosition.y += units.y;
    }
}

void ScrollView::onDrag(PointerData& event) {
    Element* content = content_.get();
    if (!content || !live()) {
        return;
    }
    // The pointer's delta is in screen pixels, the anchored position in the content's units: at a
    // scale of 2, a drag of 10 pixels moves it by 5. An axis scaled to zero is skipped, as it
    // cannot be divided by.
    const Vec2 scale = content->screenScale();
    RectTransform& t = content->editTransform();
    if (horizontal_ && scale.x != 0.0f) {
        t.anchoredPosition.x += event.delta.x / scale.x;
    }
    if (vertical_ && scale.y != 0.0f) {
        t.anchoredPosition.y += event.delta.y / scale.y;
    }
}

std::unique_ptr<Component> ScrollView::clone() const {
    auto copy = std::make_unique<ScrollView>();
    copy->viewport_ = viewport_;
    copy->content_ = content_;
    copy->horizontal_ = horizontal_;
    copy->vertical_ = vertical_;
    return copy;
}

void ScrollView::remap(const CloneMap& map) {
    viewport_ = map.remap(viewport_);
    content_ = map.remap(content_);
}

}  // namespace platform
