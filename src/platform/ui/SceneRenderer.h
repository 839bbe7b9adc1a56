#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/Backend.h"

namespace platform {

class Element;
class Palette;
class Scene;

// Draws a laid-out scene: hierarchy order, overlay layers by order on top, clipped to scroll
// viewports, skipping what lies outside the screen or its clip, and what an opaque fill over
// the whole screen hides (a screen's background over the panels behind it).
class SceneRenderer {
public:
    static constexpr float kBorderUnits = 3.0f;  // an Image's border, in layout units

    // With a palette, named colours count as that palette shows them (what is opaque, what
    // is not drawn at all); the painter is handed them unresolved.
    void render(Scene& scene, Painter& painter, Color clear, const Palette* palette = nullptr);
    std::size_t drawnLastFrame() const { return drawn_; }

private:
    struct Overlay {
        int order;
        std::size_t sequence;
        Element* element;
    };

    void draw(Element& e, const Rect& clip, const Element* overlayRoot);
    void drawGraphics(const Element& e);
    void drawBorder(const Rect& r, Color color);
    // The last element in drawing order, overlays aside, whose fill covers the whole screen
    // opaquely; null when there is none.
    const Element* lastCover(const Element& e, const Rect& clip, const Rect& screen,
                             const Element* found) const;

    // Drawing is skipped up to this element: what comes before lies under it.
    const Element* cover_ = nullptr;
    Painter* painter_ = nullptr;
    const Palette* palette_ = nullptr;
    std::vector<Overlay> overlays_;
    std::size_t drawn_ = 0;
    float borderPx_ = 1.0f;
};

}  // namespace platform
