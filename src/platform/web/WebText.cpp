/*
 * Measures text through the host and remembers the answers, since wrapping may ask for many
 * widths. layout() gives TextWrapper a callback to lineWidth(), so wrapping and the painter's
 * alignment use the same cached numbers.
 */
#include "platform/web/WebText.h"

#include "platform/render/TextWrapper.h"
#include "platform/web/WebHost.h"

namespace platform {
namespace {

constexpr std::size_t kWidthCacheLimit = 20000;

}  // namespace

float WebText::lineWidth(std::string_view line, int fontSizePx) {
    if (line.empty()) {
        return 0.0f;
    }
    // The size ends at the first colon, so "16:5" can only mean the text "5" at size 16, even if a
    // text holds colons itself.
    std::string key = std::to_string(fontSizePx);
    key.push_back(':');
    key.append(line);
    if (auto it = widths_.find(key); it != widths_.end()) {
        return it->second;
    }
    // A full cache is dropped whole, which bounds its memory at the cost of measuring again.
    if (widths_.size() >= kWidthCacheLimit) {
        widths_.clear();
    }
    const float width = webMeasureText(fontSizePx, line.data(), line.size());
    widths_.emplace(std::move(key), width);
    return width;
}

float WebText::lineHeight(int fontSizePx) {
    auto [it, added] = lineHeights_.try_emplace(fontSizePx, 0.0f);
    if (added) {
        it->second = webLineHeight(fontSizePx);
    }
    return it->second;
}

TextLayout WebText::layout(std::string_view utf8, int fontSizePx, float wrapWidth) {
    const TextWrapper wrapper(
        [this, fontSizePx](std::string_view line) { return lineWidth(line, fontSizePx); },
        wrapWidth);
    return wrapper.wrap(utf8, lineHeight(fontSizePx));
}

}  // namespace platform
