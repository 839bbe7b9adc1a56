#pragma once

#include "platform/runtime/Behaviour.h"

namespace exam {

// A popup that shows and hides its own element.
class SettingsPopup : public platform::BehaviourOf<SettingsPopup> {
public:
    static constexpr const char* kTypeName = "SettingsPopup";
    static void describe(platform::Describer<SettingsPopup>& d);

    void Open();
    void Close();
    void checkEnable();
};

}  // namespace exam
