#pragma once

#include "platform/runtime/Behaviour.h"

namespace exam {

// On each review item: tapping it opens the item's page.
class GoToQuestion : public platform::BehaviourOf<GoToQuestion> {
public:
    static constexpr const char* kTypeName = "GoToQuestion";
    static void describe(platform::Describer<GoToQuestion>& d);

    void GotoQ();
};

}  // namespace exam
