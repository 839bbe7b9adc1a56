#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Backend.h"

namespace platform {

struct Touch {
    int id = 0;
    Vec2 position;       // screen pixels
    Vec2 deltaPosition;  // since the previous frame
    bool moved = false;  // moved in this frame
    bool ended = false;  // lifted in this frame
};

// Touches and keys as behaviours read them during a frame. The mouse is touch 0 while its
// button is down; a lifted touch still counts in the frame it was lifted.
class Input {
public:
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
    bool keyDown(std::string_view key) const;
    // The one back action: Android's Back key or Escape went down in this frame.
    bool backPressed() const;

    void beginFrame();
    void pointer(const PointerEvent& event);
    void key(const KeyEvent& event) { keysDown_.push_back(event.text); }

private:
    std::vector<Touch> touches_;
    std::vector<Vec2> frameStart_;
    std::vector<std::string> keysDown_;
};

}  // namespace platform
