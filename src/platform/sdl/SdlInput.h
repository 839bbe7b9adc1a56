#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "platform/render/Backend.h"

namespace platform {

// Turns SDL events into the app's input: the left mouse button is touch 0, each finger a touch
// with its own id from 1 up, positions in drawable pixels with y up; keys by name ("c" for the
// C key); resize and quit.
class SdlInput {
public:
    struct Metrics {
        Vec2 window;    // window size in SDL's window coordinates
        Vec2 drawable;  // the same in pixels (larger on HiDPI screens)
    };

    void translate(const SDL_Event& event, const Metrics& metrics, std::vector<InputEvent>& out);

    static std::string keyText(SDL_Keycode key);

private:
    static Vec2 fromWindow(float x, float y, const Metrics& m);
    static Vec2 fromNormalised(float x, float y, const Metrics& m);
    static InputEvent wheel(const SDL_MouseWheelEvent& e, const Metrics& m);
    void mouseButton(const SDL_MouseButtonEvent& e, const Metrics& m, std::vector<InputEvent>& out);
    void finger(const SDL_TouchFingerEvent& e, const Metrics& m, std::vector<InputEvent>& out);
    int fingerId(SDL_FingerID finger, bool down);

    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace platform
