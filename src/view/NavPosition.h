#pragma once

#include "platform/runtime/Behaviour.h"

namespace exam {

// A behaviour without effect that layouts may carry.
class NavPosition : public platform::BehaviourOf<NavPosition> {
public:
    static constexpr const char* kTypeName = "NavPosition";
    static void describe(platform::Describer<NavPosition>&) {}
};

}  // namespace exam
