#pragma once

#include "platform/runtime/Behaviour.h"

namespace exam {

// On every option element: its toggle's change marks the page as touched.
class HasOptionChanged : public platform::BehaviourOf<HasOptionChanged> {
public:
    static constexpr const char* kTypeName = "HasOptionChanged";
    static void describe(platform::Describer<HasOptionChanged>& d);

    void optionChanged();
};

}  // namespace exam
