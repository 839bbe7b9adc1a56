#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

class StepScheduler;

// A deferred step: a coroutine that a behaviour starts and that resumes on later frames.
//   Step blink() { show(); co_await waitSeconds(3); hide(); }
class Step {
public:
    struct promise_type {
        Step get_return_object() {
            return Step(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        StepScheduler* scheduler = nullptr;
        std::exception_ptr failure;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Step(Step&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Step& operator=(Step&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    ~Step() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Step(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

enum class StepWait : std::uint8_t { None, Seconds, NextFrame, EndOfFrame };

// What a step awaits; the scheduler it runs under decides when it resumes.
struct StepAwait {
    StepWait kind;
    double seconds = 0.0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Step::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes in the first frame whose time has reached now + seconds, never in this frame.
inline StepAwait waitSeconds(double seconds) {
    return {StepWait::Seconds, seconds};
}
inline StepAwait nextFrame() {
    return {StepWait::NextFrame};
}
// Resumes after this frame has been rendered.
inline StepAwait endOfFrame() {
    return {StepWait::EndOfFrame};
}

}  // namespace platform
