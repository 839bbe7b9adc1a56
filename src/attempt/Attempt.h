#pragma once

#include <string>

#include "attempt/AttemptName.h"
#include "attempt/AttemptState.h"

namespace exam {

// One attempt as the practice screen runs it: its state and file (AttemptState) and its mode.
// The mode is fixed when the attempt is opened, from the name it was opened by
// (AttemptName::modeOf), and every screen asks the attempt for it; a file renamed or a setting
// changed afterwards does not turn a practice into an exam.
class Attempt : public AttemptState {
public:
    using AttemptState::AttemptState;

    // Fixes the mode from the start name, then opens or makes the attempt. The mode stays even
    // when the attempt does not open, so that a refused one goes back to its own list.
    platform::Status Load(const std::string& startName);

    AttemptKind mode() const { return mode_; }
    bool isPractice() const { return mode_ == AttemptKind::Practice; }
    bool isExam() const { return mode_ == AttemptKind::Exam; }

private:
    AttemptKind mode_ = AttemptKind::Exam;
};

}  // namespace exam
