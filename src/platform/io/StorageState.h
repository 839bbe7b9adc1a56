#pragma once

#include <optional>

namespace platform {

// What the platform says of how long it keeps the data folder; a service only where the
// platform may clear it (the browser).
struct StorageState {
    // Whether the browser granted to keep the data until the user clears it; unknown until it
    // answers.
    std::optional<bool> persisted;
};

}  // namespace platform
