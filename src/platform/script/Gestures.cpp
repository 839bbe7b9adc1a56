/*
 * Builds taps, drags and pinches as plain event lists and injects nothing itself, so the caller
 * decides when each frame's list is fed in. Every gesture opens with a Down frame and closes with
 * an Up frame; drag() and pinch() put their interpolated Move frames between, and swipe() is a
 * drag to an offset.
 */
#include "platform/script/Gestures.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kMinPinchGap = 10.0f;

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

InputEvent Gestures::pointer(PointerPhase phase, Vec2 at, int id) {
    InputEvent e;
    e.kind = InputEvent::Kind::Pointer;
    e.pointer = {phase, id, at};
    return e;
}

InputEvent Gestures::key(const std::string& text, bool shift) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key.text = text;
    e.key.shift = shift;
    return e;
}

Gestures::Frames Gestures::tap(Vec2 at) {
    return {{pointer(PointerPhase::Down, at)}, {pointer(PointerPhase::Up, at)}};
}

Gestures::Frames Gestures::drag(Vec2 from, Vec2 to, int steps) {
    // At least one move keeps the division below defined; a drag yields steps + 2 frames.
    steps = std::max(steps, 1);
    Frames frames{{pointer(PointerPhase::Down, from)}};
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        frames.push_back({pointer(PointerPhase::Move, lerp(from, to, t))});
    }
    frames.push_back({pointer(PointerPhase::Up, to)});
    return frames;
}

Gestures::Frames Gestures::swipe(Vec2 from, Vec2 delta, int steps) {
    return drag(from, {from.x + delta.x, from.y + delta.y}, steps);
}

Gestures::Frames Gestures::pinch(Vec2 centre, float pixels, int steps) {
    steps = std::max(steps, 1);
    // A large shrink starts wider so that the whole change fits above the minimum: pixels = -300
    // gives a start of 310 and an end of 10, while -100 runs from 200 to 100.
    const float startGap = std::max(kPinchStartGap, kMinPinchGap - pixels);
    const float endGap = std::max(startGap + pixels, kMinPinchGap);
    const auto fingers = [centre](float gap, PointerPhase phase) {
        return std::vector<InputEvent>{pointer(phase, {centre.x - gap / 2.0f, centre.y}, 1),
                                       pointer(phase, {centre.x + gap / 2.0f, centre.y}, 2)};
    };
    Frames frames{fingers(startGap, PointerPhase::Down)};
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        frames.push_back(fingers(startGap + (endGap - startGap) * t, PointerPhase::Move));
    }
    frames.push_back(fingers(endGap, PointerPhase::Up));
    return frames;
}

}  // namespace platform
