#pragma once

#include "platform/sdl/TextDrawer.h"

namespace platform {

// Draws fixed-metric text as one box per code point (short boxes for lower-case letters), so
// that screenshots of runs without a font still show where the text is and how it wraps.
class GlyphBoxDrawer : public TextDrawer {
public:
    void setRenderer(SDL_Renderer* renderer) override { renderer_ = renderer; }
    void drawLine(const LineDraw& line) override;

private:
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform
