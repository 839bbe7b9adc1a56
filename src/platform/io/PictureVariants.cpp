/*
 * Translates between a picture name with its ratio and the file stem, and picks the ratio that
 * suits a screen.
 */
#include "platform/io/PictureVariants.h"

namespace platform {

namespace {
constexpr float kCloseEnough = 1.1f;  // a 10% enlargement is not seen
}

PictureVariants::Stem PictureVariants::split(std::string_view stem) {
    // A bare "@2x" has no name in front and stays a plain stem; "a@1x" and "a@4x" do too, as the
    // digit must be 2 or 3.
    if (stem.size() > 3 && stem[stem.size() - 3] == '@' && stem.back() == 'x') {
        const char digit = stem[stem.size() - 2];
        if (digit >= '2' && digit <= '0' + kMaxRatio) {
            return {stem.substr(0, stem.size() - 3), digit - '0'};
        }
    }
    return {stem, 1};
}

std::string PictureVariants::stem(std::string_view name, int ratio) {
    std::string out(name);
    if (ratio > 1) {
        out += '@';
        out += std::to_string(ratio);
        out += 'x';
    }
    return out;
}

int PictureVariants::choose(float pixelsPerUnit, std::span<const int> present) {
    for (int ratio : present) {
        // With ratios 1, 2 and 3, a screen of 2.15 takes 2 (reach about 2.2), one of 2.5 takes 3,
        // and one of 4 falls through to the last, 3.
        if (static_cast<float>(ratio) * kCloseEnough >= pixelsPerUnit) {
            return ratio;
        }
    }
    return present.empty() ? 1 : present.back();
}

}  // namespace platform
