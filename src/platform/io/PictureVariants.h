#pragma once

#include <span>
#include <string>
#include <string_view>

namespace platform {

// One picture drawn for several screen densities: images/NAME.png for one screen pixel per
// layout unit, NAME@2x.png and NAME@3x.png for two and three (each also as .jpg). Layouts and
// the bank name only NAME; the loader picks the file, and the picture keeps the size of NAME.png.
class PictureVariants {
public:
    // Also the page's, for its choice of picture density (scripts/web-shared.py).
    static constexpr int kMaxRatio = 3;

    struct Stem {
        std::string_view name;  // the picture's name, without "@2x"
        int ratio = 1;          // pixels of the file per layout unit
    };

    // "icon-back@2x" -> {"icon-back", 2}; a stem without a variant suffix -> {stem, 1}.
    static Stem split(std::string_view stem);
    // The file stem of a variant: NAME for ratio 1, NAME@2x for 2, ...
    static std::string stem(std::string_view name, int ratio);
    // The ratio to load for a screen of `pixelsPerUnit` screen pixels per layout unit, among the
    // ratios `present` (ascending, not empty): the smallest that is at least the screen's, so
    // that the picture is only ever reduced, never enlarged (which blurs); the largest when none
    // is. A screen up to 10% denser than a variant still takes that variant.
    static int choose(float pixelsPerUnit, std::span<const int> present);
};

}  // namespace platform
