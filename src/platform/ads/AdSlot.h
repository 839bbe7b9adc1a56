#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ads/AdCallbacks.h"
#include "platform/ads/AdSize.h"

namespace platform {

enum class AdKind { Banner, Interstitial };

enum class AdLoadState { Idle, Loading, Loaded, Failed };

// The SDK's record of one advert, shared by the advert object and the SDK's queued events.
struct AdSlot {
    AdKind kind = AdKind::Banner;
    std::string unitId;
    AdSize size = AdSize::FullWidth;
    AdPosition position = AdPosition::Bottom;
    AdCallbacks callbacks;
    AdLoadState state = AdLoadState::Idle;
    std::size_t advert = 0;        // catalogue index of the advert last loaded
    std::uint64_t loadTicket = 0;  // a newer request makes older completions stale
    bool shown = false;            // banner: not hidden; interstitial: open on screen
    bool destroyed = false;
};

}  // namespace platform
