#pragma once

#include "platform/runtime/Behaviour.h"

namespace exam {

// A behaviour without effect that layouts may carry.
class unAnswerCount : public platform::BehaviourOf<unAnswerCount> {
public:
    static constexpr const char* kTypeName = "unAnswerCount";
    static void describe(platform::Describer<unAnswerCount>&) {}
};

}  // namespace exam
