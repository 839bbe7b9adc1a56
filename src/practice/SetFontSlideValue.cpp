#include "practice/SetFontSlideValue.h"

#include "config/Settings.h"
#include "platform/ui/Slider.h"

namespace exam {

// The descendants are not yet marked active while this element is being enabled, so the
// search includes inactive ones.
void SetFontSlideValue::onEnable() {
    auto* slider = element().getInChildren<platform::Slider>(true);
    if (!slider || !Settings::control) {
        return;
    }
    const auto size = static_cast<float>(Settings::control->fontSize);
    if (slider->value() != size) {
        slider->setValue(size);
    }
}

}  // namespace exam
