#pragma once

#include "platform/runtime/Behaviour.h"

namespace exam {

// Hides its own element when its screen starts, whatever the device.
class HideButtonInAndroid : public platform::BehaviourOf<HideButtonInAndroid> {
public:
    static constexpr const char* kTypeName = "HideButtonInAndroid";
    static void describe(platform::Describer<HideButtonInAndroid>&) {}

    void start() override;
};

}  // namespace exam
