#pragma once

#include <limits>

#include "platform/render/Backend.h"

namespace platform {

// Something the frame loop draws over the scene and lets at pointer events before the scene,
// such as the advertising SDK's banner and interstitial. The runtime does not own it.
class FrameOverlay {
public:
    virtual ~FrameOverlay() = default;

    // Once per frame, before pointer routing, with the frame clock in seconds.
    virtual void update(double now) = 0;
    // The screen's size in pixels and density in dots per inch, when added and on every change.
    virtual void setScreenMetrics(Vec2 screenSizePx, float dpi) = 0;
    // True when the event is the overlay's; the scene then never sees it, nor the rest of that
    // pointer's press.
    virtual bool handlePointer(const PointerEvent& event) = 0;
    // What would take a press at this point, without pressing: a short name ("Banner"), or
    // null when the press would reach the scene.
    virtual const char* pressOwnerAt(Vec2 /*point*/) const { return nullptr; }
    // Draws over the scene, in frames that are rendered.
    virtual void render(Painter& painter, TextEngine& text, Vec2 screenSizePx, float dpi) = 0;
    // True when what the overlay draws has changed since its last render.
    virtual bool needsRender() const = 0;
    // The frame-clock time of the overlay's next event (an advert loaded); infinity for none.
    virtual double nextDue() const { return std::numeric_limits<double>::infinity(); }
};

}  // namespace platform
