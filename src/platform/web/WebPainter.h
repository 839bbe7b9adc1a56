#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/Backend.h"

namespace platform {

class WebText;

// Records a frame as Canvas 2D commands in one buffer and hands it to the page at endFrame.
// Every command is a run of 32-bit little-endian words: an opcode, then its operands; canvas
// pixels with the origin at the top-left. See web/canvas.js for the reader; it takes the opcodes
// from here (scripts/web-shared.py writes them into the site's shared.js).
class WebPainter : public Painter {
public:
    enum Op : std::uint32_t { Clear = 1, FillRect, Picture, Text, PushClip, PopClip };

    explicit WebPainter(WebText& text) : text_(text) {}

    void setScreenHeight(float height) { height_ = height; }

    void beginFrame(Color clear) override;
    void fillRect(const Rect& rect, Color color) override;
    void drawPicture(const platform::Picture& picture, const Rect& rect, Color tint,
                     float rotationDeg) override;
    void drawText(const TextDraw& text, const Rect& box) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    void endFrame() override;
    bool saveScreenshot(const std::filesystem::path& pngFile) override;

    std::size_t framesSubmitted() const { return frames_; }

private:
    void word(std::uint32_t value);
    void number(float value);
    void color(Color c);
    void box(const Rect& rect);  // y-up pixels to the canvas's top-left origin
    void bytes(std::string_view text);

    WebText& text_;
    float height_ = 0.0f;
    std::vector<std::uint32_t> words_;
    std::size_t frames_ = 0;
};

}  // namespace platform
