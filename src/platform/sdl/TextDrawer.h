#pragma once

#include <string_view>

#include "platform/render/Backend.h"

struct SDL_Renderer;

namespace platform {

// One laid-out line to draw, in SDL's pixels (origin top-left, y down).
struct LineDraw {
    std::string_view text;
    int fontSizePx = 0;
    Color color;
    HAlign align = HAlign::Left;
    float left = 0.0f;  // the box the line is aligned in
    float right = 0.0f;
    float top = 0.0f;
};

// How a painter turns text lines into pixels: SDL_ttf glyphs, or boxes for fixed-metric text.
class TextDrawer {
public:
    virtual ~TextDrawer() = default;
    // The renderer that drawLine draws with; a change drops whatever was made for the last one.
    virtual void setRenderer(SDL_Renderer* renderer) = 0;
    virtual void drawLine(const LineDraw& line) = 0;
    // A frame starts: what the lines of the frame before were drawn from may now be let go.
    virtual void beginFrame() {}
};

}  // namespace platform
