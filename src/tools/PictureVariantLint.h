#pragma once

#include <filesystem>
#include <vector>

#include "tools/ContentLint.h"

namespace exam {

// The density variants in images/ (platform::PictureVariants): every NAME@2x or NAME@3x file
// (.png or .jpg) stands beside NAME.png or NAME.jpg, whose size the app lays out, and a PNG
// variant is that size times its ratio (less than the ratio off in either direction, for
// drawings whose 1x size was rounded). Variants are neither unknown nor unused pictures.
class PictureVariantLint {
public:
    static std::vector<LintProblem> check(const std::filesystem::path& contentDir);
};

}  // namespace exam
