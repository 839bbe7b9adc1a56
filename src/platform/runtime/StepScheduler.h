#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/Step.h"

namespace platform {

using StepId = std::uint64_t;

// Runs deferred steps in the order they were started. A step runs at once up to its first
// wait; the runtime then resumes it in the frame phase its wait names.
class StepScheduler {
public:
    StepScheduler() = default;
    StepScheduler(const StepScheduler&) = delete;
    StepScheduler& operator=(const StepScheduler&) = delete;
    ~StepScheduler() { clear(); }

    void beginFrame(std::uint64_t frame, double time);
    StepId start(Step step, const void* owner);
    void resumeDue();         // waits for seconds and for the next frame
    void resumeEndOfFrame();  // waits for the end of the frame
    void stop(StepId id);
    void stopOwnedBy(const void* owner);
    void clear();
    std::size_t pending() const;
    // The frame-clock time at which the first pending step falls due (the current frame's
    // time for one that waits for a frame); infinity when none waits.
    double nextDue() const;
    // Called after every resumption (the runtime's safe point).
    void setAfterEach(std::function<void()> afterEach) { afterEach_ = std::move(afterEach); }

private:
    friend struct StepAwait;
    struct Entry {
        Step::Handle handle;
        const void* owner;
        StepId id;
        StepWait wait;
        double until;
        std::uint64_t since;
        bool armed;
        bool cancelled;
    };

    void suspend(StepWait kind, double seconds);
    void run(std::size_t index);
    void drop(Entry& entry);
    void compact();

    std::vector<Entry> entries_;
    std::vector<std::size_t> running_;
    std::function<void()> afterEach_;
    std::uint64_t frame_ = 0;
    double time_ = 0.0;
    StepId nextId_ = 1;
    int resuming_ = 0;
    bool dirty_ = false;
};

}  // namespace platform
