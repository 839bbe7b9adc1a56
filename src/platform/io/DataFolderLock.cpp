/*
 * Opens the folder itself and takes an exclusive flock on that descriptor, which the object then
 * owns. A move hands the descriptor on, and -1 marks an object with nothing to release.
 */
#include "platform/io/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

Result<DataFolderLock> DataFolderLock::acquire(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        return Error{"cannot open the data folder " + folder.string() + ": " + std::strerror(code),
                     code};
    }
    int locked = 0;
    do {
        // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting; a
        // call broken off by a signal is tried again.
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // Kept before close, which may change errno.
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK) {
            return Error{"the data folder " + folder.string() +
                             " is in use by another exam-app; close that one first",
                         code};
        }
        return Error{"cannot lock the data folder " + folder.string() + ": " + std::strerror(code),
                     code};
    }
    return DataFolderLock(fd);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is released before the other is taken over.
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the last descriptor releases the lock
    }
}

}  // namespace platform
