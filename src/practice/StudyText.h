#pragma once

#include <cstdint>

namespace platform {
class Element;
}

namespace exam {

// What the font-size setting does: the slider's value (30 to 80, 50 by default, stored as
// `Settings::fontSize`) scales all study text, the labels of type role studyText, by one
// factor, and no other text.
class StudyText {
public:
    // The factor for a setting: the setting over 50, so that study text is as many layout units
    // as the setting. A stored value outside the slider's range counts as its end.
    static float scale(std::int32_t setting);
    // The study text's font size in layout units for a setting (50 at 50), never under 12 sp:
    // the slider's lowest settings all give 12 sp.
    static int fontSize(std::int32_t setting);
    // The setting kept in `Settings`, or the default when there is none.
    static std::int32_t setting();
    // Gives every study-text label at or below root the setting's font size.
    static void apply(platform::Element& root, std::int32_t setting);
};

}  // namespace exam
