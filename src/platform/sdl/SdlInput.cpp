/*
 * Translates SDL events one at a time into input events appended to the caller's list. translate()
 * picks the handler by event type and ignores types it has no use for. mouseDown_ and fingers_
 * persist between calls, so that moves and releases without a known press are dropped. Mouse
 * positions come in window coordinates and finger positions as fractions of the window; both leave
 * as drawable pixels with y up.
 */
#include "platform/sdl/SdlInput.h"

#include <string>

namespace platform {
namespace {

InputEvent pointer(PointerPhase phase, int id, Vec2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::Pointer;
    e.pointer = {phase, id, position};
    return e;
}

InputEvent ofKind(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    return e;
}

}  // namespace

// Scales to pixels first, then flips y. With a 540 x 960 window and a 1080 x 1920 drawable, (100,
// 200) becomes (200, 1520). A window side of zero gives a scale of 1 instead of a division by
// zero.
Vec2 SdlInput::fromWindow(float x, float y, const Metrics& m) {
    const float sx = m.window.x > 0.0f ? m.drawable.x / m.window.x : 1.0f;
    const float sy = m.window.y > 0.0f ? m.drawable.y / m.window.y : 1.0f;
    return {x * sx, m.drawable.y - y * sy};
}

// The flip happens while y is still a fraction: (0.25, 0.25) on 1080 x 1920 becomes (270, 1440).
Vec2 SdlInput::fromNormalised(float x, float y, const Metrics& m) {
    return {x * m.drawable.x, (1.0f - y) * m.drawable.y};
}

std::string SdlInput::keyText(SDL_Keycode key) {
    // Printable ASCII keycodes equal their characters, so the space bar gives " " and not the name
    // "Space".
    if (key >= SDLK_SPACE && key < SDLK_DELETE) {
        char c = static_cast<char>(key);
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        return std::string(1, c);
    }
    // Other keys go by SDL's name, such as "Escape"; a key without a name gives an empty text,
    // which translate() drops.
    return SDL_GetKeyName(key);
}

void SdlInput::translate(const SDL_Event& event, const Metrics& metrics,
                         std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouseButton(event.button, metrics, out);
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only during a drag with the left button; hovering gives no event.
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                out.push_back(pointer(PointerPhase::Move, 0,
                                      fromWindow(static_cast<float>(event.motion.x),
                                                 static_cast<float>(event.motion.y), metrics)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(event.tfinger, metrics, out);
            break;
        case SDL_KEYDOWN: {
            InputEvent e = ofKind(InputEvent::Kind::Key);
            e.key.text = keyText(event.key.keysym.sym);
            // Shift is reported beside the text, which does not change with it: Shift and C give
            // "c" with shift set. A held key repeats, as SDL's repeated key-downs are not filtered
            // out.
            e.key.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            if (!e.key.text.empty()) {
                out.push_back(std::move(e));
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                out.push_back(wheel(event.wheel, metrics));
            }
            break;
        case SDL_WINDOWEVENT:
            // SDL sends this one for size changes made by the program as well as by the user.
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                out.push_back(ofKind(InputEvent::Kind::Resize));
            }
            break;
        case SDL_QUIT:
            out.push_back(ofKind(InputEvent::Kind::Quit));
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back(ofKind(InputEvent::Kind::Background));
            break;
        case SDL_APP_TERMINATING:
            out.push_back(ofKind(InputEvent::Kind::Terminating));
            break;
        default:
            break;
    }
}

InputEvent SdlInput::wheel(const SDL_MouseWheelEvent& e, const Metrics& m) {
    int x = 0;
    int y = 0;
    // The position is the mouse's current one, not one stored with the wheel event.
    SDL_GetMouseState(&x, &y);
    // With flipped ("natural") scrolling SDL reports the amounts with opposite signs; multiplying
    // by -1 brings both modes to the same direction.
    const float flip = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    InputEvent out = ofKind(InputEvent::Kind::Wheel);
    out.pointer.position = fromWindow(static_cast<float>(x), static_cast<float>(y), m);
    out.wheel = {flip * static_cast<float>(e.x), flip * static_cast<float>(e.y)};
    return out;
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& e, const Metrics& m,
                           std::vector<InputEvent>& out) {
    // Touches come as finger events; the mouse events SDL makes from them would be doubles.
    if (e.button != SDL_BUTTON_LEFT || e.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    // A second press, or a release with no press before it, changes nothing and is dropped, so
    // Down and Up alternate for pointer 0.
    if (down == mouseDown_) {
        return;
    }
    mouseDown_ = down;
    out.push_back(pointer(down ? PointerPhase::Down : PointerPhase::Up, 0,
                          fromWindow(static_cast<float>(e.x), static_cast<float>(e.y), m)));
}

void SdlInput::finger(const SDL_TouchFingerEvent& e, const Metrics& m,
                      std::vector<InputEvent>& out) {
    const bool known = fingers_.contains(e.fingerId);
    if (e.type != SDL_FINGERDOWN && !known) {
        return;  // a finger that went down before the window saw it
    }
    const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                               : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                        : PointerPhase::Move;
    // A repeated Down keeps the finger's first id and sends nothing.
    if (phase == PointerPhase::Down && known) {
        return;
    }
    const int id = fingerId(e.fingerId, phase == PointerPhase::Down);
    out.push_back(pointer(phase, id, fromNormalised(e.x, e.y, m)));
    if (phase == PointerPhase::Up) {
        // Removed after its id was looked up for the Up event; from now on the id is free for the
        // next finger.
        fingers_.erase(e.fingerId);
    }
}

// The smallest free id from 1 up, so that ids stay small and are reused.
int SdlInput::fingerId(SDL_FingerID finger, bool down) {
    if (!down) {
        // at() would throw for an unknown finger, but finger() has already returned for those.
        return fingers_.at(finger);
    }
    int id = 1;
    const auto inUse = [this](int candidate) {
        for (const auto& [f, used] : fingers_) {
            if (used == candidate) {
                return true;
            }
        }
        return false;
    };
    // With ids 1 and 3 in use this stops at 2. It ends after at most one try more than there are
    // fingers down.
    while (inUse(id)) {
        ++id;
    }
    fingers_.emplace(finger, id);
    return id;
}

}  // namespace platform
