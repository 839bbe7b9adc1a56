#pragma once

#include "platform/runtime/Behaviour.h"

namespace exam {

// The bank comparison as a behaviour: when its element starts it appends the text resources
// "Halvex" and "Halvex-New" to "Halvex-Compare.txt" in the data directory (see
// CompareQuestions).
class CompareQuestionsBehaviour : public platform::BehaviourOf<CompareQuestionsBehaviour> {
public:
    static constexpr const char* kTypeName = "CompareQuestions";
    static void describe(platform::Describer<CompareQuestionsBehaviour>&) {}

    void start() override;
};

}  // namespace exam
