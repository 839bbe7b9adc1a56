#pragma once

#include "platform/render/Backend.h"

namespace platform {

// A deterministic text measurer for tests and headless runs: every code point advances
// 0.5 x font size pixels and lines are 1.25 x font size apart. Lines break at spaces (the
// space is dropped); empty text is one empty line.
class FixedMetricText : public TextEngine {
public:
    TextLayout layout(std::string_view utf8, int fontSizePx, float wrapWidth) override;

    static float advance(int fontSizePx) { return 0.5f * static_cast<float>(fontSizePx); }
    static float lineHeight(int fontSizePx) { return 1.25f * static_cast<float>(fontSizePx); }
};

}  // namespace platform
