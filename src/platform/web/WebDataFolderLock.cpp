#include <utility>

#include "platform/io/DataFolderLock.h"

namespace platform {

// The page holds the data folder with a Web Lock for its whole life before it starts the module
// (web/tabs.js), and another tab waits for it: by the time the app asks, the folder is its own.
Result<DataFolderLock> DataFolderLock::acquire(const std::filesystem::path&) {
    return DataFolderLock(-1);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    fd_ = std::exchange(other.fd_, -1);
    return *this;
}

DataFolderLock::~DataFolderLock() = default;

}  // namespace platform
