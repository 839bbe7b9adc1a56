#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Geometry.h"

namespace platform {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Text laid out at a pixel font size: the lines after wrapping and the block's extent.
struct TextLayout {
    std::vector<std::string> lines;
    float width = 0.0f;       // widest line, pixels
    float lineHeight = 0.0f;  // distance between baselines, pixels
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

class TextEngine {
public:
    virtual ~TextEngine() = default;
    // Breaks UTF-8 text at "\n" and, when wrapWidth > 0, at word boundaries so that no line is
    // wider than wrapWidth (a single word wider than that is broken between characters).
    virtual TextLayout layout(std::string_view utf8, int fontSizePx, float wrapWidth) = 0;
};

class Picture {
public:
    virtual ~Picture() = default;
    virtual int width() const = 0;  // pixels of the file
    virtual int height() const = 0;

    // Pixels of the file per layout unit: 2 for a picture loaded from NAME@2x.png. Layout reads
    // the natural size, the pixel size divided by it, so a denser file only draws sharper.
    int pixelRatio() const { return pixelRatio_; }
    void setPixelRatio(int ratio) { pixelRatio_ = ratio > 0 ? ratio : 1; }
    Vec2 naturalSize() const {
        const auto ratio = static_cast<float>(pixelRatio_);
        return {static_cast<float>(width()) / ratio, static_cast<float>(height()) / ratio};
    }

private:
    int pixelRatio_ = 1;
};

struct TextDraw {
    const TextLayout* layout = nullptr;
    int fontSizePx = 0;
    Color color;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
};

// Draws one frame. Rectangles are screen pixels, origin bottom-left, y up; the painter flips.
class Painter {
public:
    virtual ~Painter() = default;
    virtual void beginFrame(Color clear) = 0;
    // A frame whose first draw is an opaque fill of the whole screen: the clear would be hidden
    // at once, so a painter may leave it out.
    virtual void beginCoveredFrame(Color clear) { beginFrame(clear); }
    virtual void fillRect(const Rect& rect, Color color) = 0;
    // rotationDeg turns the picture counter-clockwise about the centre of rect.
    virtual void drawPicture(const Picture& picture, const Rect& rect, Color tint,
                             float rotationDeg) = 0;
    virtual void drawText(const TextDraw& text, const Rect& box) = 0;
    virtual void pushClip(const Rect& rect) = 0;  // intersected with the current clip
    virtual void popClip() = 0;
    virtual void endFrame() = 0;  // presents the frame where there is a window
    virtual bool saveScreenshot(const std::filesystem::path& pngFile) = 0;
};

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    int id = 0;  // the mouse is touch 0
    Vec2 position;
};

struct KeyEvent {
    std::string text;    // the key as UTF-8, "c" for the C key
    bool shift = false;  // held with Shift (Shift+Tab moves the focus back)
};

// Quit: the window was closed or the process was asked to end (SIGTERM, SIGINT). Background:
// the app is about to leave the screen, after which the system may end it without warning.
// Terminating: the system is ending the app now.
struct InputEvent {
    enum class Kind {
        Pointer,
        Key,
        Resize,
        Quit,
        Background,
        Terminating,
        Wheel
    } kind = Kind::Pointer;
    PointerEvent pointer;  // for Wheel: where the pointer is
    KeyEvent key;
    Vec2 wheel;  // notches turned: y > 0 away from the user (scrolls up), x > 0 to the right
};

// What a window system gives the app: the SDL2 backend and the headless one implement it.
class Backend {
public:
    virtual ~Backend() = default;
    virtual Vec2 screenSize() const = 0;  // pixels
    virtual float density() const = 0;    // dots per inch
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    virtual Painter& painter() = 0;
    virtual TextEngine& text() = 0;
    virtual std::shared_ptr<Picture> loadPicture(const std::filesystem::path& file) = 0;
    virtual bool openUrl(const std::string& url) = 0;
    // Seconds since the backend started; headless backends advance it by a fixed frame time.
    virtual double now() const = 0;
    // Called once per frame after rendering: waits for the display or advances the fixed clock.
    virtual void endFrameTiming() = 0;
    // Sleeps until an input event arrives or the seconds have passed; a backend on a fixed
    // clock does not sleep.
    virtual void waitForEvents(double /*seconds*/) {}
    // The system's preference for dark colours (a browser's prefers-color-scheme); false where
    // the system says none. Read every frame, so a change shows in the next one.
    virtual bool prefersDarkColours() const { return false; }
    // Asks for a screen of that many pixels (a window resized, a phone turned); the runtime sees
    // it with the next frame's events. False where the backend cannot.
    virtual bool resizeScreen(int /*width*/, int /*height*/) { return false; }
};

}  // namespace platform
