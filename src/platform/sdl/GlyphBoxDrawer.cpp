/*
 * Draws a line of text without any font, taking the character step from FixedMetricText. One pass
 * over the text counts code points to find the starting x, a second collects the rectangles, and a
 * single SDL call fills them all.
 */
#include "platform/sdl/GlyphBoxDrawer.h"

#include <SDL.h>

#include <vector>

#include "platform/render/FixedMetricText.h"
#include "platform/sdl/SdlColor.h"

namespace platform {
namespace {

bool isContinuationByte(char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx. In "é" (C3 A9) the first byte counts and
    // the second does not, giving one box.
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

}  // namespace

void GlyphBoxDrawer::drawLine(const LineDraw& line) {
    if (renderer_ == nullptr) {
        return;
    }
    const float advance = FixedMetricText::advance(line.fontSizePx);
    const auto size = static_cast<float>(line.fontSizePx);
    std::size_t count = 0;
    for (const char c : line.text) {
        count += isContinuationByte(c) ? 0U : 1U;
    }
    const float width = advance * static_cast<float>(count);
    float x = line.left;
    if (line.align == HAlign::Center) {
        x = (line.left + line.right - width) / 2.0f;
    } else if (line.align == HAlign::Right) {
        x = line.right - width;
    }
    std::vector<SDL_FRect> boxes;
    boxes.reserve(count);
    for (const char c : line.text) {
        if (isContinuationByte(c)) {
            continue;
        }
        if (c != ' ') {
            const bool small = c >= 'a' && c <= 'z';
            const float h = size * (small ? 0.5f : 0.7f);
            // With size 20 and top 0 the baseline is at 19: a capital's box spans 5 to 19, a small
            // letter's 9 to 19.
            const float baseline = line.top + size * 0.95f;
            boxes.push_back({x + advance * 0.1f, baseline - h, advance * 0.8f, h});
        }
        // Spaces advance too, leaving a gap.
        x += advance;
    }
    const SDL_Color col = sdlcolor::toSdl(line.color);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_SetRenderDrawBlendMode(renderer_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRectsF(renderer_, boxes.data(), static_cast<int>(boxes.size()));
}

}  // namespace platform
