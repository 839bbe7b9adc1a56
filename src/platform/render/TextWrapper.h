#pragma once

#include <functional>
#include <string_view>

#include "platform/render/Backend.h"

namespace platform {

// Greedy line breaking over any width measure: lines break at "\n" and, when wrapWidth > 0, at
// spaces (the space is dropped); a word wider than wrapWidth is broken between code points.
class TextWrapper {
public:
    using Measure = std::function<float(std::string_view)>;

    TextWrapper(Measure measure, float wrapWidth);

    TextLayout wrap(std::string_view utf8, float lineHeight) const;

private:
    void paragraph(std::string_view text, TextLayout& out) const;
    // Returns the width of what is left of the word when it measured that, else kUnknown.
    float breakLongWord(std::string_view& word, TextLayout& out) const;
    // width: the line's width when known (each measurement shapes the text anew), or kUnknown.
    void push(std::string line, TextLayout& out, float width = kUnknown) const;
    bool fits(std::string_view line) const { return fitsWidth(measure_(line)); }
    bool fitsWidth(float width) const;
    static constexpr float kUnknown = -1.0f;

    Measure measure_;
    float wrapWidth_;
};

}  // namespace platform
