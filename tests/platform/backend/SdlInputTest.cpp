/*
 * Feeds hand-made SDL events to the input translator and checks the platform events it appends to
 * a list. Mouse positions arrive in window units and finger positions as fractions of the window;
 * both come out in drawable pixels with y pointing up. The translator keeps state between calls
 * (whether the mouse is pressed, which finger holds which id), so the order of the events in a
 * test matters.
 */
#include "platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A 540x960 window drawn at twice the pixels.
const SdlInput::Metrics kHiDpi{{540.0f, 960.0f}, {1080.0f, 1920.0f}};

// The default device id stands for an ordinary mouse; passing SDL_TOUCH_MOUSEID marks an event
// that SDL made up from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// At scale 2 and height 1920, window point (10, 0) becomes (20, 1920 - 0) and (20, 480) becomes
// (40, 1920 - 960).
TEST(SdlInput, MouseIsTouchZeroInYUpPixels) {
    SdlInput input;
    std::vector<InputEvent> out;
    SDL_Event hover{};
    hover.type = SDL_MOUSEMOTION;
    input.translate(hover, kHiDpi, out);  // no button: not a touch
    input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 0), kHiDpi, out);
    // The button state in this event is left at zero, as in the hover above, so it counts as a
    // move only because the translator remembers the press.
    SDL_Event drag{};
    drag.type = SDL_MOUSEMOTION;
    drag.motion.x = 20;
    drag.motion.y = 480;
    input.translate(drag, kHiDpi, out);
    input.translate(mouseButton(SDL_MOUSEBUTTONUP, 20, 960), kHiDpi, out);
    ASSERT_EQ(out.size(), 3U);
    EXPECT_EQ(out[0].pointer.phase, PointerPhase::Down);
    EXPECT_EQ(out[0].pointer.id, 0);
    EXPECT_EQ(out[0].pointer.position, (Vec2{20.0f, 1920.0f}));
    EXPECT_EQ(out[1].pointer.phase, PointerPhase::Move);
    EXPECT_EQ(out[1].pointer.position, (Vec2{40.0f, 960.0f}));
    EXPECT_EQ(out[2].pointer.phase, PointerPhase::Up);
    EXPECT_EQ(out[2].pointer.position, (Vec2{40.0f, 0.0f}));
}

// Such a touch also arrives as finger events, so passing both on would report it twice.
TEST(SdlInput, MouseEventsMadeFromTouchesAreIgnored) {
    SdlInput input;
    std::vector<InputEvent> out;
    input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), kHiDpi, out);
    input.translate(mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_TOUCH_MOUSEID), kHiDpi, out);
    EXPECT_TRUE(out.empty());
}

// SDL's finger ids can be any number; they are mapped to the lowest free id from 1 up, since 0 is
// the mouse. Finger 7001 takes 1 and 9002 takes 2; once 7001 lifts, 5003 takes 1 while 9002 keeps
// 2. At (0.5, 0.25) the position is 0.5 * 1080 = 540 and (1 - 0.25) * 1920 = 1440.
TEST(SdlInput, FingersGetSmallReusedIds) {
    SdlInput input;
    std::vector<InputEvent> out;
    input.translate(finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f), kHiDpi, out);
    input.translate(finger(SDL_FINGERDOWN, 9002, 0.0f, 1.0f), kHiDpi, out);
    input.translate(finger(SDL_FINGERMOTION, 9002, 0.1f, 1.0f), kHiDpi, out);
    input.translate(finger(SDL_FINGERUP, 7001, 0.5f, 0.25f), kHiDpi, out);
    input.translate(finger(SDL_FINGERDOWN, 5003, 0.5f, 0.5f), kHiDpi, out);
    input.translate(finger(SDL_FINGERMOTION, 4444, 0.5f, 0.5f), kHiDpi, out);  // never down
    ASSERT_EQ(out.size(), 5U);
    EXPECT_EQ(out[0].pointer.id, 1);
    EXPECT_EQ(out[0].pointer.position, (Vec2{540.0f, 1440.0f}));
    EXPECT_EQ(out[1].pointer.id, 2);
    EXPECT_EQ(out[1].pointer.position, (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(out[2].pointer.phase, PointerPhase::Move);
    EXPECT_EQ(out[2].pointer.id, 2);
    EXPECT_EQ(out[3].pointer.phase, PointerPhase::Up);
    EXPECT_EQ(out[3].pointer.id, 1);
    EXPECT_EQ(out[4].pointer.id, 1);  // freed id reused
}

TEST(SdlInput, KeysResizeAndQuit) {
    EXPECT_EQ(SdlInput::keyText(SDLK_c), "c");
    EXPECT_EQ(SdlInput::keyText(SDLK_1), "1");
    EXPECT_EQ(SdlInput::keyText(SDLK_ESCAPE), "Escape");
    SdlInput input;
    std::vector<InputEvent> out;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_c;
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event terminating{};
    terminating.type = SDL_APP_TERMINATING;
    // One translator takes all five, and each gives exactly one event in the same order, so the
    // checks below go by index.
    for (const SDL_Event& e : {key, resize, quit, background, terminating}) {
        input.translate(e, kHiDpi, out);
    }
    ASSERT_EQ(out.size(), 5U);
    EXPECT_EQ(out[0].kind, InputEvent::Kind::Key);
    EXPECT_EQ(out[0].key.text, "c");
    EXPECT_EQ(out[1].kind, InputEvent::Kind::Resize);
    EXPECT_EQ(out[2].kind, InputEvent::Kind::Quit);
    EXPECT_EQ(out[3].kind, InputEvent::Kind::Background);
    EXPECT_EQ(out[4].kind, InputEvent::Kind::Terminating);
}

}  // namespace
}  // namespace platform
