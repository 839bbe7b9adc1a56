#pragma once

#include "platform/runtime/Behaviour.h"

namespace exam {

// On a panel holding a font slider: whenever the panel shows, the slider shows the font size.
class SetFontSlideValue : public platform::BehaviourOf<SetFontSlideValue> {
public:
    static constexpr const char* kTypeName = "SetFontSlideValue";
    static void describe(platform::Describer<SetFontSlideValue>&) {}

    void onEnable() override;
};

}  // namespace exam
