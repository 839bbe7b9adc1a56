#pragma once

#include "platform/runtime/Behaviour.h"

namespace exam {

// Shows the number of bank questions in its own element's label when its screen starts.
class GetValue_QuestionsPremium : public platform::BehaviourOf<GetValue_QuestionsPremium> {
public:
    static constexpr const char* kTypeName = "GetValue_QuestionsPremium";
    static void describe(platform::Describer<GetValue_QuestionsPremium>&) {}

    void start() override;
};

}  // namespace exam
