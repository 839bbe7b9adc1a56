/*
 * Turns pointer and key events into the state behaviours read during one frame. beginFrame must
 * run before the events of the frame are fed in, because it drops what the last frame ended.
 * touches_ and frameStart_ run in parallel and must be changed together.
 */
#include "platform/runtime/Input.h"

#include <algorithm>

namespace platform {

// Tells of a key event in this frame, not of a key being held, since beginFrame empties the list.
bool Input::keyDown(std::string_view key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

bool Input::backPressed() const {
    return keyDown("Escape") || keyDown("AC Back");
}

void Input::beginFrame() {
    keysDown_.clear();
    // Goes backwards so that erasing does not shift entries still to be visited.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].ended) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            frameStart_.erase(frameStart_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].moved = false;
        touches_[i].deltaPosition = {};
        frameStart_[i] = touches_[i].position;
    }
}

void Input::pointer(const PointerEvent& event) {
    const auto it = std::find_if(touches_.begin(), touches_.end(),
                                 [&](const Touch& t) { return t.id == event.id && !t.ended; });
    if (event.phase == PointerPhase::Down) {
        if (it == touches_.end()) {
            touches_.push_back({event.id, event.position, {}, false, false});
            frameStart_.push_back(event.position);
        }
        return;
    }
    if (it == touches_.end()) {
        return;
    }
    const std::size_t i = static_cast<std::size_t>(it - touches_.begin());
    Touch& t = *it;
    if (event.position != t.position) {
        t.moved = true;
    }
    t.position = event.position;
    // Measured from the start of the frame, so several moves add up: from x = 100 to 110 and then
    // 130 gives 30, not 20.
    t.deltaPosition = {t.position.x - frameStart_[i].x, t.position.y - frameStart_[i].y};
    t.ended = event.phase == PointerPhase::Up;
}

}  // namespace platform
