#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdSlot.h"

namespace platform {

enum class AdEventKind { LoadFinished, Opening, Closed, LeavingApplication };

struct AdEvent {
    std::weak_ptr<AdSlot> slot;
    AdEventKind kind = AdEventKind::Opening;
    std::uint64_t loadTicket = 0;  // LoadFinished: the request it completes
    std::string failure;           // LoadFinished: why it failed, empty when it may fill
    double dueAt = 0.0;
    std::uint64_t sequence = 0;
};

// Events waiting for their frame. Times are on the frame clock handed to advanceTo; events
// queued before the clock's first reading count from that reading.
class AdEventQueue {
public:
    void push(AdEvent event, double delaySeconds);
    void advanceTo(double now);
    // The events due by now, in due order (then in the order they were queued), removed.
    std::vector<AdEvent> takeDue();

    double now() const { return now_; }
    std::size_t size() const { return pending_.size(); }
    // When the first pending event falls due; infinity when none is pending.
    double nextDue() const;

private:
    std::vector<AdEvent> pending_;
    double now_ = 0.0;
    bool started_ = false;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace platform
