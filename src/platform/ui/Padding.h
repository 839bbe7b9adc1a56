#pragma once

namespace platform {

// Room kept free inside an element's rectangle, in layout units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    bool operator==(const Padding&) const = default;
};

}  // namespace platform
