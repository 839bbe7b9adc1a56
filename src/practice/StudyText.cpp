/*
 * Converts the font size setting into a size for labels of the StudyText style and puts it on
 * those below a given element.
 */
#include "practice/StudyText.h"

#include <algorithm>
#include <cmath>

#include "config/Settings.h"
#include "platform/ui/Element.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scene.h"
#include "platform/ui/TextStyle.h"

namespace exam {

namespace {

constexpr float kSmallest = 30.0f;
constexpr float kDefault = 50.0f;
constexpr float kLargest = 80.0f;

void applyBelow(platform::Element& e, int size) {
    if (auto* label = e.get<platform::Label>();
        label && label->textStyle() == platform::TextStyle::StudyText) {
        label->setFontSize(size);
    }
    for (const auto& child : e.children()) {
        applyBelow(*child, size);
    }
}

}  // namespace

float StudyText::scale(std::int32_t setting) {
    // Limited before dividing: 50 gives 1, while 20 counts as 30 and gives 0.6.
    return std::clamp(static_cast<float>(setting), kSmallest, kLargest) / kDefault;
}

int StudyText::fontSize(std::int32_t setting) {
    const auto base = static_cast<float>(platform::textStyleUnits(platform::TextStyle::StudyText));
    // Rounded up so that the lower limit never falls short of the smallest readable size; it
    // applies after scaling.
    const auto smallest = static_cast<int>(
        std::ceil(platform::kSmallestTextSp * platform::Scene::kReferenceUnitsPerDp));
    return std::max(smallest, static_cast<int>(std::lround(base * scale(setting))));
}

std::int32_t StudyText::setting() {
    return Settings::control ? Settings::control->fontSize : static_cast<std::int32_t>(kDefault);
}

void StudyText::apply(platform::Element& root, std::int32_t setting) {
    // The size comes from the style's base, not the label's current size, so applying it
    // repeatedly does not add up.
    applyBelow(root, fontSize(setting));
}

}  // namespace exam
