/*
 * Runs a body of the program and turns an exception that escapes it into a log line, an optional
 * rescue and a fixed exit code. The app's main loop passes saveRunningAttempt as its rescue, which
 * finds the attempt through GameControl's static pointer.
 */
#include "app/FailureGuard.h"

#include <exception>
#include <string>

#include "platform/io/Log.h"
#include "practice/GameControl.h"

namespace exam {
namespace {

// Rethrowing is the way to get at the type behind an exception_ptr.
std::string reasonOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

}  // namespace

int FailureGuard::run(const std::function<int()>& body, const std::function<void()>& rescue) {
    std::exception_ptr error;
    try {
        return body();
    } catch (...) {
        error = std::current_exception();
    }
    platform::Log::error("Stopped by an unexpected error: " + reasonOf(error));
    if (rescue) {
        try {
            rescue();
        } catch (...) {
            platform::Log::error("Saving after the error failed too: " +
                                 reasonOf(std::current_exception()));
        }
    }
    return kExitCode;
}

void FailureGuard::saveRunningAttempt() {
    GameControl* game = GameControl::control;
    if (game == nullptr || !game->HasClickOption) {
        return;
    }
    game->saveUserAnswer();
}

}  // namespace exam
