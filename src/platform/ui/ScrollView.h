#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/Component.h"
#include "platform/ui/Handle.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class Element;

// Scrolls its content inside its viewport (the element itself when none is set), which clips
// the content. Normalised position: x 0 = left, y 0 = bottom, 1 = top. The content is kept
// inside the viewport; there is no elastic overshoot.
class ScrollView : public Component, public DragHandler {
public:
    static constexpr const char* kTypeName = "ScrollView";
    // The fields a layout file may set (docs/layout-format.md).
    static void describe(ComponentDescriber<ScrollView>& d);
    static constexpr unsigned kKind = kScrollViewKind;

    Element* viewport() const;
    void setViewport(Element* viewport);
    Element* content() const { return content_.get(); }
    void setContent(Element* content) { content_ = Handle<Element>(content); }
    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }
    void setDirections(bool horizontal, bool vertical);

    Vec2 normalizedPosition() const;
    // Applied by the next layout pass, once the content has its size.
    void setNormalizedPosition(Vec2 position);
    // Moves the content by layout units (y > 0 shows what lies further down); the next layout
    // pass keeps it inside the viewport.
    void scrollBy(Vec2 units);

    void onBeginDrag(PointerData&) override {}
    void onDrag(PointerData& event) override;
    void onEndDrag(PointerData&) override {}

    std::unique_ptr<Component> clone() const override;
    void remap(const CloneMap& map) override;

    // Layout pass: moves the content (given the viewport's own rectangle) to the pending
    // position or back inside the viewport. True when the content moved.
    bool placeContent(const Rect& viewportRect);
    // Called by every layout pass once the content is placed, with the viewport's rectangle and
    // the content's in it: a list that builds only its rows on screen binds them here. Not
    // copied by clone().
    using PlacedListener = std::function<void(const Rect& viewport, const Rect& content)>;
    void setPlacedListener(PlacedListener listener) { placed_ = std::move(listener); }

    unsigned kind() const override { return kKind; }

protected:
    void onAttached() override;

private:
    Handle<Element> viewport_;
    Handle<Element> content_;
    std::optional<Vec2> pending_;
    PlacedListener placed_;
    bool horizontal_ = false;
    bool vertical_ = true;
};

}  // namespace platform
