#pragma once

#include <cstddef>
#include <vector>

#include "platform/render/Backend.h"

namespace platform {

class Element;
class Scene;

// Draws a laid-out scene: hierarchy order, overlay layers by order on top, clipped to scroll
// viewports, skipping what lies outside the screen or its clip.
class SceneRenderer {
public:
    void render(Scene& scene, Painter& painter, Color clear);
    std::size_t drawnLastFrame() const { return drawn_; }

private:
    struct Overlay {
        int order;
        std::size_t sequence;
        Element* element;
    };

    void draw(Element& e, const Rect& clip, const Element* overlayRoot);
    void drawGraphics(const Element& e);

    Painter* painter_ = nullptr;
    std::vector<Overlay> overlays_;
    std::size_t drawn_ = 0;
};

}  // namespace platform
