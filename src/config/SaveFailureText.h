#pragma once

#include <string>

namespace exam {

// Why a save failed, in words a user understands ("Not saved: ..." on the practice screen, the
// start screen's notices).
class SaveFailureText {
public:
    // From the errno value of the failure; 0 or an unknown value gives a general reason.
    static std::string reason(int errorCode);
};

}  // namespace exam
