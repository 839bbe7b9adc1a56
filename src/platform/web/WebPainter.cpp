/*
 * Encodes drawing calls as words in one buffer, which beginFrame() restarts and endFrame()
 * submits. Each call writes its opcode and then its operands in a fixed order that the page's
 * reader depends on, so both sides must change together. Calls that would show nothing return
 * before writing a word, which keeps the stream free of half commands. Rectangles arrive with y
 * upwards and are flipped using the height from setScreenHeight().
 */
#include "platform/web/WebPainter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/web/WebHost.h"
#include "platform/web/WebPicture.h"
#include "platform/web/WebText.h"

namespace platform {

void WebPainter::word(std::uint32_t value) {
    words_.push_back(value);
}

void WebPainter::number(float value) {
    // Keeps the float's exact bits instead of converting the value to an integer.
    words_.push_back(std::bit_cast<std::uint32_t>(value));
}

void WebPainter::color(Color c) {
    number(c.r);
    number(c.g);
    number(c.b);
    number(c.a);
}

void WebPainter::box(const Rect& rect) {
    number(rect.x);
    // With a height of 800, a rectangle at y = 100 that is 50 high gets the top edge 800 - 150 =
    // 650.
    number(height_ - (rect.y + rect.h));
    number(rect.w);
    number(rect.h);
}

void WebPainter::bytes(std::string_view text) {
    word(static_cast<std::uint32_t>(text.size()));
    const std::size_t start = words_.size();
    // Rounds up to whole words: 5 bytes take (5 + 3) / 4 = 2 words, the last 3 bytes being zero.
    // The byte count written before tells the reader where the text ends.
    words_.resize(start + (text.size() + 3) / 4, 0);
    std::memcpy(words_.data() + start, text.data(), text.size());
}

void WebPainter::beginFrame(Color clear) {
    words_.clear();
    word(Clear);
    color(clear);
}

void WebPainter::fillRect(const Rect& rect, Color c) {
    if (c.a <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f) {
        return;
    }
    word(FillRect);
    box(rect);
    color(c);
}

void WebPainter::drawPicture(const platform::Picture& picture, const Rect& rect, Color tint,
                             float rotationDeg) {
    // Another kind of picture has no handle the page could look up, so it is not drawn.
    const auto* web = dynamic_cast<const WebPicture*>(&picture);
    if (web == nullptr || tint.a <= 0.0f) {
        return;
    }
    word(Picture);
    word(static_cast<std::uint32_t>(web->handle()));
    box(rect);
    color(tint);
    number(rotationDeg);
}

void WebPainter::drawText(const TextDraw& text, const Rect& area) {
    if (text.layout == nullptr || text.color.a <= 0.0f) {
        return;
    }
    const TextLayout& layout = *text.layout;
    float blockTop = area.y + area.h;  // y-up, as the desktop painter places it
    if (text.vAlign == VAlign::Middle) {
        // An area at y = 100, 60 high, with a layout 20 high gives 100 + 80 / 2 = 140, which
        // leaves 20 above and below the text.
        blockTop = area.y + (area.h + layout.height()) / 2.0f;
    } else if (text.vAlign == VAlign::Bottom) {
        blockTop = area.y + layout.height();
    }
    const float top = height_ - blockTop;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        if (line.empty()) {
            // No command is needed, but i still counts the line, so the lines after it keep their
            // vertical place.
            continue;
        }
        const float width = text_.lineWidth(line, text.fontSizePx);
        float x = area.x;
        if (text.hAlign == HAlign::Center) {
            x = area.x + (area.w - width) / 2.0f;
        } else if (text.hAlign == HAlign::Right) {
            x = area.x + area.w - width;
        }
        word(Text);
        word(static_cast<std::uint32_t>(text.fontSizePx));
        number(x);
        number(top + layout.lineHeight * static_cast<float>(i));
        color(text.color);
        bytes(line);
    }
}

void WebPainter::pushClip(const Rect& rect) {
    word(PushClip);
    box(rect);
}

void WebPainter::popClip() {
    word(PopClip);
}

void WebPainter::endFrame() {
    ++frames_;
    webSubmitFrame(reinterpret_cast<const std::uint8_t*>(words_.data()),
                   words_.size() * sizeof(std::uint32_t));
}

bool WebPainter::saveScreenshot(const std::filesystem::path& pngFile) {
    const std::string name = pngFile.string();
    return webScreenshot(name.data(), name.size()) != 0;
}

}  // namespace platform
