#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The few file operations the io layer needs beyond open/read/write, in POSIX calls that every
// target has (std::filesystem's operations and <fstream> are missing on some).
class PosixFiles {
public:
    static bool exists(const std::filesystem::path& path);
    static bool isRegularFile(const std::filesystem::path& path);
    static std::optional<std::uintmax_t> fileSize(const std::filesystem::path& path);
    // Creates the folder and its missing parents, flushing the parent of each folder it makes;
    // true when it exists afterwards (false with errno set otherwise).
    static bool createDirectories(const std::filesystem::path& path);
    // Whether the file, with every link on its way followed, lies inside the folder (or is it).
    // The browser's file system has no links: there, always true.
    static bool resolvesInside(const std::filesystem::path& folder,
                               const std::filesystem::path& file);
    // Flushes the folder's entries to the disk: 0, or the errno value.
    static int syncFolder(const std::filesystem::path& dir);
    // Names of the regular files in the folder, in the order the system returns them; none
    // with the reason in error when the folder cannot be read.
    static std::optional<std::vector<std::string>> regularFiles(const std::filesystem::path& dir,
                                                                std::string& error);
    // The same for every entry (folders and others too) when filesOnly is false.
    static std::optional<std::vector<std::string>> entries(const std::filesystem::path& dir,
                                                           std::string& error, bool filesOnly);
    // False with the reason in error ("no such file" when there was none).
    static bool removeFile(const std::filesystem::path& path, std::string& error);
    static std::optional<std::string> readWholeFile(const std::filesystem::path& path);
    static bool appendToFile(const std::filesystem::path& path, std::string_view text);
    // Moves from onto to unless a file of that name exists: 0 when moved, else the errno value
    // (EEXIST when the name is taken). Each target implements it with what its system has.
    static int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
};

}  // namespace platform
