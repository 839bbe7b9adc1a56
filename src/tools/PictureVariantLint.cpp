/*
 * Finds the pictures in images/ whose name carries a density ratio other than 1 and reports those
 * that have no base picture or whose pixel size does not match it. The check method gathers and
 * sorts the paths, splits each stem into name and ratio, looks up the base picture and compares
 * the two PNG headers. Sizes come from headers alone, so a JPEG on either side gets the existence
 * check but no size check.
 */
#include "tools/PictureVariantLint.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

#include "platform/io/PictureVariants.h"

namespace exam {

namespace {

struct PixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// PNG integers have the most significant byte first: 0, 0, 4, 0 gives 1024. Each byte is widened
// before its shift, as a byte from 0x80 up shifted by 24 would not fit a signed int.
std::uint32_t bigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

// The width and height in a PNG file's header; none for another kind of file.
std::optional<PixelSize> pngSize(const std::filesystem::path& file) {
    // The signature, then the length (13) and type of the IHDR chunk that has to come first; width
    // and height follow at offsets 16 and 20.
    static constexpr std::array<unsigned char, 16> kStart{
        0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened or has fewer than 24 bytes fails here and counts as another
    // kind of file.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()) ||
        !std::equal(kStart.begin(), kStart.end(), head.begin())) {
        return std::nullopt;
    }
    return PixelSize{bigEndian(&head[16]), bigEndian(&head[20])};
}

// Works in signed 64 bits so that a variant smaller than expected gives a negative difference
// instead of wrapping. For base 33 and ratio 3 the expected size is 99: 97 to 101 fit, 96 and 102
// do not.
bool fits(std::uint32_t variant, std::uint32_t base, int ratio) {
    const auto expected = static_cast<std::int64_t>(base) * ratio;
    const auto off = static_cast<std::int64_t>(variant) - expected;
    return off > -ratio && off < ratio;
}

std::optional<std::filesystem::path> basePicture(const std::filesystem::path& dir,
                                                 const std::string& name) {
    std::error_code ec;
    // With both files present the .png is taken, the one whose size can be read.
    for (const char* extension : {".png", ".jpg"}) {
        const std::filesystem::path path = dir / (name + extension);
        if (std::filesystem::is_regular_file(path, ec)) {
            return path;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<LintProblem> PictureVariantLint::check(const std::filesystem::path& contentDir) {
    const std::filesystem::path dir = contentDir / "images";
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A missing images folder sets ec, so the loop is never entered and the result is an empty
    // list.
    for (auto it = std::filesystem::directory_iterator(dir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string extension = it->path().extension().string();
        if (it->is_regular_file(ec) && (extension == ".png" || extension == ".jpg")) {
            files.push_back(it->path());
        }
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    std::vector<LintProblem> problems;
    for (const auto& file : files) {
        const std::string stem = file.stem().string();
        const auto [name, ratio] = platform::PictureVariants::split(stem);
        if (ratio == 1) {
            continue;
        }
        const std::string shown = "images/" + file.filename().string();
        const std::string base(name);
        const auto basePath = basePicture(dir, base);
        if (!basePath) {
            problems.push_back({shown, 0,
                                "a " + std::to_string(ratio) + "x variant without images/" + base +
                                    ".png or .jpg, whose size the app lays out"});
            continue;
        }
        const auto variantSize = pngSize(file);
        const auto baseSize = pngSize(*basePath);
        if (variantSize && baseSize &&
            !(fits(variantSize->width, baseSize->width, ratio) &&
              fits(variantSize->height, baseSize->height, ratio))) {
            problems.push_back(
                {shown, 0,
                 std::to_string(variantSize->width) + " x " + std::to_string(variantSize->height) +
                     " pixels, not " + std::to_string(ratio) + " times the " +
                     std::to_string(baseSize->width) + " x " + std::to_string(baseSize->height) +
                     " of " + basePath->filename().string()});
        }
    }
    return problems;
}

}  // namespace exam
