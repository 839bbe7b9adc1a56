#pragma once

#include <string>
#include <unordered_map>

#include "platform/render/Backend.h"

namespace platform {

// Text measured by the browser's measureText and wrapped by the same rules as the desktop
// backend (TextWrapper). Widths are cached per size and string.
class WebText : public TextEngine {
public:
    TextLayout layout(std::string_view utf8, int fontSizePx, float wrapWidth) override;
    float lineWidth(std::string_view line, int fontSizePx);
    float lineHeight(int fontSizePx);

private:
    std::unordered_map<std::string, float> widths_;
    std::unordered_map<int, float> lineHeights_;
};

}  // namespace platform
