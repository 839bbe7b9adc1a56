#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "platform/io/PosixFiles.h"

namespace platform {

// The browser's file system has no refusing rename: a test and a rename, which is sound while
// one page runs the app (the data folder is the page's own).
int PosixFiles::renameNoReplace(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
    struct stat info {};
    if (::stat(to.c_str(), &info) == 0) {
        return EEXIST;
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace platform
