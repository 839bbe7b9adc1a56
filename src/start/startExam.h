#pragma once

#include "platform/runtime/Behaviour.h"

namespace exam {

// The launcher on the new-attempt buttons and on every history entry. Each operation takes the
// attempt's name from the name of the element that carries it.
class startExam : public platform::BehaviourOf<startExam> {
public:
    static constexpr const char* kTypeName = "startExam";
    static void describe(platform::Describer<startExam>& d);

    // Resumes the saved attempt of this name.
    void startE();
    // Starts a new attempt: the element is "NewPractice" or "NewExam".
    void startNew();
    // Asks for confirmation before deleting the attempt file of this name.
    void DeleteSavedHistory();

private:
    void launch(bool isNew);
};

}  // namespace exam
