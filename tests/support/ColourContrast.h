#pragma once

#include <algorithm>
#include <cmath>

#include "platform/render/Geometry.h"

// WCAG 2 contrast, for tests that hold colours to a ratio.
namespace testing_support {

inline double channel(float c) {
    return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline double luminance(platform::Color c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

inline double contrast(platform::Color a, platform::Color b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// top drawn over under, by top's alpha; opaque.
inline platform::Color over(platform::Color top, platform::Color under) {
    const float a = top.a;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a),
            top.b * a + under.b * (1 - a), 1.0f};
}

}  // namespace testing_support
