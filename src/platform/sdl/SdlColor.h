/*
 * Turns float colour channels into SDL's bytes, clamped to 0..1 and rounded to nearest: 0.5 gives
 * 127.5, which std::lround takes to 128.
 */
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/Geometry.h"

namespace platform::sdlcolor {

inline Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

inline SDL_Color toSdl(Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

// Red takes the top byte: opaque red packs to 0xFF0000FF.
inline std::uint32_t packRgba(Color c) {
    const SDL_Color s = toSdl(c);
    return (std::uint32_t{s.r} << 24U) | (std::uint32_t{s.g} << 16U) | (std::uint32_t{s.b} << 8U) |
           std::uint32_t{s.a};
}

}  // namespace platform::sdlcolor
