#pragma once

#include <functional>
#include <string>

namespace platform {

// The five events of one advert. They are raised from AdsSdk::update, never from inside a call
// on the advert; an empty function is skipped.
struct AdCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

}  // namespace platform
