/*
 * Keeps a list of coroutine steps and resumes them as their waits end. start() runs a step to its
 * first wait, where StepAwait calls back into suspend() to note the kind of wait on the entry of
 * the innermost running step. In a frame, beginFrame() has to set the clock before resumeDue() and
 * resumeEndOfFrame() compare entries with it. Steps may start or stop others while they run, so
 * the code carries indices, not references, across a resumption, and compact() erases dead entries
 * only once no step or pass is active.
 */
#include "platform/runtime/StepScheduler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/io/Guard.h"
#include "platform/io/Log.h"

namespace platform {
namespace {

// Frame times come from sums of a fixed frame time, so targets are compared with a margin.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

void StepAwait::await_suspend(Step::Handle handle) const {
    handle.promise().scheduler->suspend(kind, seconds);
}

double StepScheduler::nextDue() const {
    double due = std::numeric_limits<double>::infinity();
    for (const Entry& e : entries_) {
        if (e.handle && !e.cancelled) {
            due = std::min(due, e.wait == StepWait::Seconds ? e.until : time_);
        }
    }
    return due;
}

void StepScheduler::beginFrame(std::uint64_t frame, double time) {
    frame_ = frame;
    time_ = time;
}

StepId StepScheduler::start(Step step, const void* owner) {
    Step::Handle handle = step.release();
    if (!handle) {
        // Ids count from 1, so 0 can stand for a step that was never started.
        return 0;
    }
    // Set before run(), because the step's first wait reads it in await_suspend().
    handle.promise().scheduler = this;
    const StepId id = nextId_++;
    entries_.push_back({handle, owner, id, StepWait::None, 0.0, frame_, false, false});
    run(entries_.size() - 1);
    return id;
}

void StepScheduler::suspend(StepWait kind, double seconds) {
    Entry& entry = entries_[running_.back()];
    entry.wait = kind;
    entry.until = time_ + seconds;
    entry.since = frame_;
    entry.armed = false;
}

void StepScheduler::run(std::size_t index) {
    running_.push_back(index);
    entries_[index].wait = StepWait::None;
    entries_[index].handle.resume();
    running_.pop_back();
    // Looked up again after resume(): the step may have started others, and push_back can move the
    // entries.
    Entry& entry = entries_[index];
    if (entry.handle.done()) {
        if (const std::exception_ptr failure = entry.handle.promise().failure) {
            const std::string what = failureText(failure);
            Log::error(what.empty() ? std::string("Deferred step failed")
                                    : "Deferred step failed: " + what);
        }
        entry.cancelled = true;
    }
    if (entry.cancelled) {
        drop(entry);
    }
    if (afterEach_) {
        afterEach_();
    }
}

void StepScheduler::resumeDue() {
    ++resuming_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        // A step that began its wait in this frame is left for a later one, so even a wait of 0
        // seconds resumes in the next frame at the earliest.
        if (!e.handle || e.cancelled || e.since >= frame_) {
            continue;
        }
        // Ten frames of 0.1 add up to 0.9999999999999999, which the margin still counts as having
        // reached 1.0.
        const bool due = e.wait == StepWait::NextFrame ||
                         (e.wait == StepWait::Seconds && time_ + kTimeTolerance >= e.until);
        if (due) {
            run(i);
        }
    }
    --resuming_;
    compact();
}

void StepScheduler::resumeEndOfFrame() {
    ++resuming_;
    // Picks the steps before running one, so a step that waits for the end of the frame again is
    // not resumed twice in this pass: suspend() clears its mark.
    for (Entry& e : entries_) {
        e.armed = e.handle && !e.cancelled && e.wait == StepWait::EndOfFrame;
    }
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].armed && entries_[i].handle) {
            entries_[i].armed = false;
            run(i);
        }
    }
    --resuming_;
    compact();
}

void StepScheduler::drop(Entry& entry) {
    const bool isRunning = std::any_of(running_.begin(), running_.end(),
                                       [&](std::size_t i) { return &entries_[i] == &entry; });
    // Set before the early return, since run() reads it after the step suspends and calls drop()
    // again.
    entry.cancelled = true;
    if (isRunning || !entry.handle) {
        return;  // a running step is destroyed once it suspends
    }
    entry.handle.destroy();
    entry.handle = {};
    dirty_ = true;
}

void StepScheduler::stop(StepId id) {
    for (Entry& e : entries_) {
        if (e.id == id) {
            drop(e);
        }
    }
    compact();
}

void StepScheduler::stopOwnedBy(const void* owner) {
    for (Entry& e : entries_) {
        if (e.owner == owner && e.handle) {
            drop(e);
        }
    }
    compact();
}

void StepScheduler::clear() {
    for (Entry& e : entries_) {
        if (e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    if (running_.empty() && resuming_ == 0) {
        entries_.clear();
    }
}

std::size_t StepScheduler::pending() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const Entry& e) { return bool(e.handle) && !e.cancelled; }));
}

void StepScheduler::compact() {
    if (dirty_ && running_.empty() && resuming_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
        dirty_ = false;
    }
}

}  // namespace platform
