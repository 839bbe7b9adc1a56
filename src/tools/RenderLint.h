#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/ContentLint.h"

namespace platform {
class BehaviourRegistry;
}

namespace exam {

// A screen a package is rendered on: pixels and dots per inch.
struct RenderShape {
    int width = 0;
    int height = 0;
    float density = 160.0f;

    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// Opens every page of a package as a user would see it and checks each one with the app's
// geometry check: boots the app headless on the content folder with a temporary data folder,
// starts a new practice attempt, and on every page, and again with its answer shown, looks for
// text cut at the screen's edge, text over text, and controls a finger cannot reach. A word too
// long for a line shows as text reaching past the screen. Each problem names the block of the
// page's question in the bank. Frames are laid out, not drawn.
class RenderLint {
public:
    RenderLint(std::filesystem::path contentDir, const platform::BehaviourRegistry& registry);

    // The phone screens lint --render checks: 720x1600 and 1080x2400.
    static std::vector<RenderShape> phoneShapes();

    std::vector<LintProblem> run(const std::vector<RenderShape>& shapes = phoneShapes()) const;

private:
    // False when the app does not open the package at all.
    bool runShape(const RenderShape& shape, std::vector<LintProblem>& problems) const;

    std::filesystem::path contentDir_;
    const platform::BehaviourRegistry& registry_;
};

}  // namespace exam
