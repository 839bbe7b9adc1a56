// attempt_save_loop DATA_DIR READY_FD: opens the attempt file of the save loop and saves it
// through AttemptState::Save over and over, in turn with the first and the second content, until
// it is killed. One byte on READY_FD tells that the attempt is open and the loop begins.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "attempt/AttemptState.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Log.h"
#include "robustness/SaveLoopContent.h"

namespace {

// A loop whose parent never kills it ends by itself.
constexpr std::chrono::seconds kLifetime{30};

int fail(const std::string& why) {
    std::fprintf(stderr, "attempt_save_loop: %s\n", why.c_str());
    return 3;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return fail("usage: attempt_save_loop DATA_DIR READY_FD");
    }
    platform::Log::setConsoleEnabled(false);
    platform::DataDirectory data(argv[1]);
    exam::SettingsValues settings;
    exam::AttemptState state(settings, data);
    if (auto opened = state.Load(robustness::kSaveLoopFile); !opened) {
        return fail(opened.message());
    }
    const exam::ExamData contents[] = {robustness::firstContent(settings),
                                       robustness::secondContent(settings)};
    const int ready = std::atoi(argv[2]);
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) {
        return fail("cannot signal readiness");
    }
    ::close(ready);
    const auto end = std::chrono::steady_clock::now() + kLifetime;
    for (std::size_t i = 1; std::chrono::steady_clock::now() < end; ++i) {
        robustness::applyTo(contents[i % 2], state);
        if (auto saved = state.Save(settings.saveFileName); !saved) {
            return fail(saved.message());
        }
    }
    return 0;
}
