#pragma once

#include <filesystem>

#include "platform/io/Result.h"

namespace platform {

// An advisory lock (flock) on the data folder itself, held for the life of the object, so that a
// second app on the same folder can tell and stop before it touches a file. Taking it creates
// no file. The lock goes with the process, so a crashed app never leaves it behind. In the
// browser the page holds a Web Lock on the folder instead, and this one is always granted.
class DataFolderLock {
public:
    // Fails when another process holds the folder (the message says so) or it cannot be opened.
    static Result<DataFolderLock> acquire(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}

    int fd_ = -1;
};

}  // namespace platform
