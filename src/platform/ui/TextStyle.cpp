/*
 * Gives each text role its size in sp and converts that to whole layout units, so a size is
 * changed in the one switch and both functions follow.
 */
#include "platform/ui/TextStyle.h"

#include <cmath>

#include "platform/ui/Scene.h"

namespace platform {

float textStyleSp(TextStyle style) {
    switch (style) {
        case TextStyle::Display:
            return 30.0f;
        case TextStyle::Headline:
            return 20.5f;
        case TextStyle::Title:
            return 17.0f;
        // 50 layout units: the font-size setting's default draws study text at its old size.
        case TextStyle::StudyText:
            return 19.0f;
        case TextStyle::Body:
            return 15.0f;
        case TextStyle::Label:
            return 15.0f;
        case TextStyle::Caption:
            return 13.0f;
        case TextStyle::Clock:
            return 20.0f;
        // None has no size of its own and gives 0, in sp and in units alike.
        case TextStyle::None:
            break;
    }
    return 0.0f;
}

int textStyleUnits(TextStyle style) {
    // Rounded to the nearest unit; the cast alone would cut the fraction off.
    return static_cast<int>(std::lround(textStyleSp(style) * Scene::kReferenceUnitsPerDp));
}

}  // namespace platform
