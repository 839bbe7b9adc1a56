#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/GeometryCheck.h"
#include "platform/ui/Label.h"
#include "support/Harness.h"

// What scenario tests ask of the screen a harness shows, and how they boot the bundled content.
namespace testing_support {

// Whether an active element of that name is on the screen.
inline bool shown(Harness& h, std::string_view name) {
    return h.find(name) != nullptr;
}

// The text drawn on top at a screen point (what the user reads there), or none.
inline std::string textShownAt(Harness& h, platform::Vec2 at) {
    const platform::Element* top = platform::GeometryCheck::drawnAt(h.runtime(), at);
    const auto* label = top ? top->get<platform::Label>() : nullptr;
    return label && platform::GeometryCheck::textBox(*top) ? label->text() : std::string();
}

// Boots on the content package the app ships; on that data folder when one is given (a
// restart), else on a fresh one.
inline HarnessOptions bundled(const std::filesystem::path& dataDir = {}) {
    HarnessOptions options;
    options.contentDir = EXAM_CONTENT_DIR;
    options.dataDir = dataDir;
    return options;
}

// The bundled content on a screen of that size and density, with the real font's metrics and
// frames laid out but not painted: what the geometry checks read.
inline HarnessOptions bundledAt(int width, int height, float dpi) {
    HarnessOptions options = bundled();
    options.width = width;
    options.height = height;
    options.density = dpi;
    options.realFont = true;
    options.paint = false;
    return options;
}

}  // namespace testing_support
