/*
 * Holds advert events until the frame clock reaches their due time. The caller moves the clock
 * with advanceTo and then collects with takeDue. Each pushed event gets a due time counted from
 * the last reading and a sequence number that settles ties.
 */
#include "platform/ads/AdEventQueue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Frame times are sums of float steps; a due time this close to now counts as reached.
constexpr double dueTolerance = 1e-9;

}  // namespace

void AdEventQueue::push(AdEvent event, double delaySeconds) {
    // A negative, infinite or NaN delay counts as zero.
    const double delay = std::isfinite(delaySeconds) ? std::max(0.0, delaySeconds) : 0.0;
    event.dueAt = now_ + delay;
    event.sequence = nextSequence_++;
    pending_.push_back(std::move(event));
}

double AdEventQueue::nextDue() const {
    double due = std::numeric_limits<double>::infinity();
    if (!started_ && !pending_.empty()) {
        return -due;  // the clock has not been read yet: at once
    }
    for (const AdEvent& event : pending_) {
        due = std::min(due, event.dueAt);
    }
    return due;
}

void AdEventQueue::advanceTo(double now) {
    if (!std::isfinite(now)) {
        return;
    }
    if (!started_) {
        for (AdEvent& event : pending_) {
            // Until the first reading now_ is 0, so a delay of 0.5 is stored as 0.5; a first
            // reading of 100 moves it to 100.5.
            event.dueAt += now - now_;
        }
        started_ = true;
        now_ = now;
        return;
    }
    // An earlier reading leaves the clock where it is, so time never runs backwards.
    now_ = std::max(now_, now);
}

std::vector<AdEvent> AdEventQueue::takeDue() {
    auto notDue = std::stable_partition(pending_.begin(), pending_.end(), [this](const AdEvent& e) {
        return e.dueAt <= now_ + dueTolerance;
    });
    std::vector<AdEvent> due(std::make_move_iterator(pending_.begin()),
                             std::make_move_iterator(notDue));
    pending_.erase(pending_.begin(), notDue);
    std::sort(due.begin(), due.end(), [](const AdEvent& a, const AdEvent& b) {
        return a.dueAt != b.dueAt ? a.dueAt < b.dueAt : a.sequence < b.sequence;
    });
    return due;
}

}  // namespace platform
