#pragma once

#include <string>
#include <string_view>

#include "platform/io/Result.h"

namespace platform {
class BehaviourRegistry;
}

namespace exam {

// Rewrites a layout file counted in layout units as one counted in dp (docs/layout-format.md):
// every length of its rects, of the built-in components and of the behaviours' length fields
// is divided by the layout units per dp of the reference phone (1080 x 1920 at 420 dpi) and
// rounded to half a dp, and the root says "units": "dp". So the file shows as before on that
// phone, and at the same size in dp on every other screen.
struct LayoutUnitsResult {
    std::string text;      // the file's new text (the old one when unchanged)
    bool changed = false;  // false: the file names its units already
};

platform::Result<LayoutUnitsResult> layoutToDp(std::string_view file, std::string_view text,
                                               const platform::BehaviourRegistry& registry);

// Rounds a length in layout units of the reference phone to half a dp.
double unitsToDp(double units);

}  // namespace exam
