#pragma once

#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"

namespace exam {

// The answer key collector as a behaviour: when its element starts it reads the bank named by
// ExamName and logs the defects it finds and the key line (see collectAnswers).
class CollectAnswersBehaviour : public platform::BehaviourOf<CollectAnswersBehaviour> {
public:
    static constexpr const char* kTypeName = "collectAnswers";
    static void describe(platform::Describer<CollectAnswersBehaviour>&) {}

    void start() override;

    std::vector<std::string> ExamDatabyLine;
};

}  // namespace exam
