/*
 * Stores the mode first, so that it outlives a failed load.
 */
#include "attempt/Attempt.h"

namespace exam {

platform::Status Attempt::Load(const std::string& startName) {
    mode_ = AttemptName::modeOf(startName);
    return AttemptState::Load(startName);
}

}  // namespace exam
