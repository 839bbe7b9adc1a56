#pragma once

#include <string>
#include <vector>

#include "platform/render/Backend.h"

namespace platform {

// Touch gestures as the input of consecutive frames: frame i of a gesture is the list of
// events to inject before running frame i. Positions are screen pixels with y up, like the
// pointer events; the mouse is touch 0 and the fingers of a pinch are touches 1 and 2.
class Gestures {
public:
    using Frames = std::vector<std::vector<InputEvent>>;

    static constexpr int kDragSteps = 12;
    static constexpr int kSwipeSteps = 6;
    static constexpr float kPinchStartGap = 200.0f;

    static InputEvent pointer(PointerPhase phase, Vec2 at, int id = 0);
    static InputEvent key(const std::string& text, bool shift = false);

    // Press, then release at the same place on the next frame.
    static Frames tap(Vec2 at);
    // Press, move to `to` in `steps` equal moves (one a frame), release there.
    static Frames drag(Vec2 from, Vec2 to, int steps = kDragSteps);
    // A quick drag from `from` by `delta`.
    static Frames swipe(Vec2 from, Vec2 delta, int steps = kSwipeSteps);
    // Two fingers about `centre`, side by side, whose gap grows by `pixels` (shrinks when
    // negative; it never closes below a few pixels).
    static Frames pinch(Vec2 centre, float pixels, int steps = kDragSteps);
};

}  // namespace platform
