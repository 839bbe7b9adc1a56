#pragma once

#include <filesystem>
#include <string_view>

#include "support/Harness.h"

// What scenario tests ask of the screen a harness shows, and how they boot the bundled content.
namespace testing_support {

// Whether an active element of that name is on the screen.
inline bool shown(Harness& h, std::string_view name) {
    return h.find(name) != nullptr;
}

// Boots on the content package the app ships; on that data folder when one is given (a
// restart), else on a fresh one.
inline HarnessOptions bundled(const std::filesystem::path& dataDir = {}) {
    HarnessOptions options;
    options.contentDir = EXAM_CONTENT_DIR;
    options.dataDir = dataDir;
    return options;
}

}  // namespace testing_support
