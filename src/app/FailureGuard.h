#pragma once

#include <functional>

namespace exam {

// The last line of defence of the native app against an exception no code below handles
// (bad_alloc and the like): one log line, a save of what can be saved, a non-zero exit. Only
// native files use it; the layers below stay free of try/catch for builds without exceptions.
class FailureGuard {
public:
    // EX_SOFTWARE of sysexits.h: an internal software error.
    static constexpr int kExitCode = 70;

    // Runs body and returns its exit code. When an exception escapes it: logs one line, runs
    // rescue (an exception of the rescue is logged too and goes no further) and returns
    // kExitCode.
    static int run(const std::function<int()>& body, const std::function<void()>& rescue = {});

    // Saves the answer of the page being shown when an attempt runs and the user changed it;
    // nothing otherwise. The save refuses a record that is not sound, so a broken state is not
    // written over the file.
    static void saveRunningAttempt();
};

}  // namespace exam
