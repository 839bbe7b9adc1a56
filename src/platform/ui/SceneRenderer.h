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
// Controls are drawn in their states: a control that takes no press faded with its content, a
// toggle that is on with its selected fill, the pressed one under a state layer and the
// focused one inside a ring (docs/layout-format.md).
class SceneRenderer {
public:
    static constexpr float kBorderUnits = 3.0f;  // an Image's border, in layout units
    static constexpr float kDisabledOpacity = 0.38f;
    // The focus ring, outside the control: a line of the halo colour, then the ring's own.
    // Two colours far apart stand out on any background, a header's as a card's.
    static constexpr float kFocusRingDp = 2.0f;
    static constexpr float kFocusHaloDp = 1.0f;

    struct States {
        const Element* pressed = nullptr;  // drawn under a state layer
        const Element* focused = nullptr;  // drawn inside the focus ring
        bool operator==(const States&) const = default;
    };
    void setStates(const States& states) { states_ = states; }
    const States& states() const { return states_; }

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
    void drawElement(Element& e, const Rect& clip, const Element* overlayRoot);
    void drawStateLayers(const Element& e);
    // The colour as drawn in the current fade (a disabled control's content).
    Color faded(Color c) const;
    void drawGraphics(const Element& e, const Rect& clip, std::size_t sequence);
    void fillUncovered(const Element& e, const Rect& clip, std::size_t sequence, Color color);
    static void subtract(std::vector<Rect>& pieces, const Rect& cut);
    void drawBorder(const Rect& r, Color color);
    void drawFrame(const Rect& r, float thickness, Color color);
    // Collects the large opaque fills, overlays aside, with their place in drawing order.
    void findCovers(const Element& e, const Rect& clip, bool faded);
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
    float ringPx_ = 2.0f;
    float haloPx_ = 1.0f;
    float fade_ = 1.0f;
    States states_;
    const Element* pressedLayer_ = nullptr;  // the pressed control, or its slider's handle
};

}  // namespace platform
