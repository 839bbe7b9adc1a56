#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/io/FileDescriptor.h"
#include "platform/io/Result.h"

namespace platform {

// The app's private folder. Every name handed to it is a single path component; anything else
// (a separator, "..", ".", NUL, an empty or absolute name) is refused and logged.
class DataDirectory {
public:
    // The points at which an operation touches the file system; a fault hook can fail any.
    enum class Step {
        List,
        Read,
        Stat,
        CreateTemp,
        WriteTemp,
        SyncTemp,
        Rename,
        SyncFolder,
        Append,
        Remove
    };
    // Returns the errno value the step should fail with, or 0 to let it run.
    using FaultHook = std::function<int(Step step, std::string_view name)>;
    // A file's new content at the moment it becomes the folder's (removed: the file goes).
    struct Change {
        std::string_view name;
        std::span<const std::uint8_t> bytes;
        bool removed = false;
    };
    // Told of every change of a file before it takes effect; a non-zero errno value refuses it
    // as a failed step would (the earlier file stays, the error is returned). Temporary files
    // of saves are not told, but for the removal of the leftovers of saves cut short.
    using ChangeHook = std::function<int(const Change& change)>;

    explicit DataDirectory(std::filesystem::path root);

    const std::filesystem::path& path() const { return root_; }

    static bool isValidName(std::string_view name);
    // Names of the temporary files of writeAtomic; they hold neither attempt word.
    static bool isTemporaryName(std::string_view name);

    // Whether the folder is still the one this object first met: an error (ENOENT) once it is
    // gone, or (ESTALE) once another folder has taken its path.
    Status checkFolder() const;

    bool exists(std::string_view name) const;
    // The regular files of the folder, in the order the system returns them; temporary files
    // of saves are left out.
    Result<std::vector<std::string>> list() const;
    // Every entry of the folder (files, folders and anything else) but the temporary files.
    Result<std::vector<std::string>> listEntries() const;
    Result<std::vector<std::uint8_t>> read(std::string_view name) const;
    // Refuses a file larger than maxBytes without reading it.
    Result<std::vector<std::uint8_t>> read(std::string_view name, std::size_t maxBytes) const;
    Result<std::string> readText(std::string_view name) const;
    // The file's birth time where the file system records one, else its modification time.
    Result<std::chrono::system_clock::time_point> creationTime(std::string_view name) const;

    // Replaces the file as a whole: temporary file, flush, rename over, flush the folder. On
    // failure the earlier file stays. Bytes equal to what this object last wrote to the name,
    // while the file is unchanged since, are not written again.
    Status writeAtomic(std::string_view name, std::span<const std::uint8_t> bytes);
    // Creates the file with these bytes, complete or not at all, only when no file of that name
    // exists: false (nothing written) when the name is taken, even by a file made meanwhile.
    Result<bool> writeNew(std::string_view name, std::span<const std::uint8_t> bytes);
    Status appendText(std::string_view name, std::string_view text);
    Status remove(std::string_view name);
    // Deletes the temporary files that a save cut short by a crash left behind; the change
    // hook is told of each, as of any removal.
    Result<std::size_t> removeLeftovers();

    void setFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }
    void setChangeHook(ChangeHook hook) { changeHook_ = std::move(hook); }

    // The page hides these from its lists too: it reads the prefix from here
    // (scripts/web-shared.py).
    static constexpr std::string_view kTempPrefix = ".tmp-save-";

private:
    struct Identity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t mtimeSeconds = 0;
        std::int64_t mtimeNanoseconds = 0;
        bool operator==(const Identity&) const = default;
    };
    struct LastWrite {
        std::vector<std::uint8_t> bytes;
        Identity identity;
        bool settled = false;  // content confirmed after the file's timestamp tick had passed
    };

    Result<std::filesystem::path> resolve(std::string_view name) const;
    bool fails(Step step, std::string_view name) const;
    Result<Identity> identityOf(const std::filesystem::path& file, std::string_view name) const;
    Result<std::vector<std::uint8_t>> readPath(const std::filesystem::path& file,
                                               std::string_view name,
                                               std::size_t maxBytes = SIZE_MAX) const;
    Result<std::vector<std::string>> listNames(bool filesOnly) const;
    bool unchangedSinceLastWrite(const std::string& name, const std::filesystem::path& file,
                                 std::span<const std::uint8_t> bytes);
    Result<std::filesystem::path> writeTemporary(const std::filesystem::path& file,
                                                 std::string_view name,
                                                 std::span<const std::uint8_t> bytes);
    Status replace(const std::filesystem::path& file, std::string_view name,
                   std::span<const std::uint8_t> bytes);
    int moveToFreshName(const std::filesystem::path& temp, const std::filesystem::path& file,
                        std::string_view name) const;
    Status syncFolder(std::string_view name) const;
    // 0, or the errno value with which the change hook refused the change.
    int refusedChange(const Change& change) const;
    void remember(const std::string& name, const std::filesystem::path& file,
                  std::span<const std::uint8_t> bytes);

    std::filesystem::path root_;
    // The folder as first met, held open: while it is, its inode cannot go to another folder.
    std::shared_ptr<const FileDescriptor> folder_;
    FaultHook faultHook_;
    ChangeHook changeHook_;
    std::unordered_map<std::string, LastWrite> lastWrites_;
};

}  // namespace platform
