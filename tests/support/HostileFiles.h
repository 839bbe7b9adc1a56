#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace testing_support {

// Files that large and odd inputs put in front of the app, made in the test, not checked in.
class HostileFiles {
public:
    // A sparse file of that size: no disk blocks, but stat reports the full size.
    static void sparse(const std::filesystem::path& file, std::uint64_t bytes);
    // A valid attempt stream of `pages` pages, each showing bank question 1, with runs of nulls
    // for the answers: some 5 bytes a page.
    static std::vector<std::uint8_t> attemptOfPages(std::int32_t pages);
    static void write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
    // The start of a PNG whose header states width x height pixels (8-bit grey), with its
    // checksums right but no pixel data: what a decoder allocates for before it reads a pixel.
    static std::vector<std::uint8_t> pngHeader(std::uint32_t width, std::uint32_t height);
};

}  // namespace testing_support
