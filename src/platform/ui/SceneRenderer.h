#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/Backend.h"

namespace platform {

class Element;
class Palette;
class Scene;

// Draws a laid-out scene: hierarchy order, overlay layers by order on top, clipped to scroll
// viewports, skipping what lies outside the screen or its clip, and what a large opaque fill
// drawn later hides (a screen's background or a page's panel over the panels behind it).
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
    void drawGraphics(const Element& e, const Rect& clip, std::size_t sequence);
    void fillUncovered(const Element& e, const Rect& clip, std::size_t sequence, Color color);
    static void subtract(std::vector<Rect>& pieces, const Rect& cut);
    void drawBorder(const Rect& r, Color color);
    // Collects the large opaque fills, overlays aside, with their place in drawing order.
    void findCovers(const Element& e, const Rect& clip);
    bool hidden(const Element& e, const Rect& clip, std::size_t sequence) const;

    // Fills of at least this part of the screen hide what lies under them; a frame looks at no
    // more than kMaxCovers of them.
    static constexpr float kCoverFraction = 16.0f;
    static constexpr std::size_t kMaxCovers = 32;
    static constexpr std::size_t kMaxPieces = 16;
    struct Cover {
        std::size_t sequence;  // in drawing order
        Rect area;             // the fill within its clip, in screen pixels
    };
    std::vector<Cover> covers_;
    float minCoverArea_ = 0.0f;
    std::size_t sequence_ = 0;
    bool culling_ = false;
    Painter* painter_ = nullptr;
    const Palette* palette_ = nullptr;
    std::vector<Overlay> overlays_;
    std::size_t drawn_ = 0;
    float borderPx_ = 1.0f;
};

}  // namespace platform
