#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Result.h"

namespace platform {

// The app's private folder. Every name handed to it is a single path component; anything else
// (a separator, "..", ".", NUL, an empty or absolute name) is refused and logged.
class DataDirectory {
public:
    explicit DataDirectory(std::filesystem::path root);

    const std::filesystem::path& path() const { return root_; }

    static bool isValidName(std::string_view name);

    bool exists(std::string_view name) const;
    Result<std::vector<std::string>> list() const;
    Result<std::vector<std::uint8_t>> read(std::string_view name) const;
    Result<std::string> readText(std::string_view name) const;
    // Replaces the file as a whole: temporary file, flush, rename over, flush the folder.
    Status writeAtomic(std::string_view name, std::span<const std::uint8_t> bytes);
    Status appendText(std::string_view name, std::string_view text);
    Status remove(std::string_view name);

    // Prefix of the temporary files of writeAtomic; holds neither attempt word.
    static constexpr std::string_view kTempPrefix = ".tmp-save-";

private:
    Result<std::filesystem::path> resolve(std::string_view name) const;

    std::filesystem::path root_;
};

}  // namespace platform
