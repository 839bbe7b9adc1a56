/*
 * Carries out file checks, folder creation, listing, whole-file reads and appends in direct system
 * calls, keeping no state between them. The checks use stat, which follows links, so a link counts
 * as whatever it points to and a dangling one as absent. createDirectories works from the topmost
 * missing folder down and flushes through syncFolder, while listing and reading share the
 * isRegularFile test. System failures come back as return values, with errno or a text for the
 * reason in some of the methods.
 */
#include "platform/io/PosixFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/io/FileDescriptor.h"

namespace platform {
namespace {

bool isDirectory(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool PosixFiles::exists(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::uintmax_t> PosixFiles::fileSize(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uintmax_t>(info.st_size);
}

bool PosixFiles::isRegularFile(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PosixFiles::createDirectories(const std::filesystem::path& path) {
    if (path.empty() || isDirectory(path)) {
        return true;
    }
    std::filesystem::path parent = path.parent_path();
    // The recursion ends at an empty parent (a lone relative name) or at a root, which is its own
    // parent. For "a/b/c" with only "a" present, "a/b" is made before "a/b/c".
    if (parent != path && !parent.empty() && !createDirectories(parent)) {
        return false;
    }
    if (::mkdir(path.c_str(), 0755) != 0) {
        // The folder may have appeared since the check above, or the path ends in a slash: for
        // "a/b/" the parent "a/b" was just made.
        if (errno == EEXIST) {
            if (isDirectory(path)) {
                return true;
            }
            errno = ENOTDIR;
        }
        return false;
    }
    // The new folder's entry lives in its parent: until the parent is flushed, a power cut can
    // take the folder away with everything saved in it since.
    return syncFolder(parent.empty() ? std::filesystem::path(".") : parent) == 0;
}

bool PosixFiles::resolvesInside(const std::filesystem::path& folder,
                                const std::filesystem::path& file) {
#if defined(__wasi__)
    (void)folder;
    (void)file;
    return true;
#else
    // realpath gives null for a path that does not exist, so a missing file counts as outside.
    char* base = ::realpath(folder.c_str(), nullptr);
    char* target = ::realpath(file.c_str(), nullptr);
    bool inside = false;
    if (base != nullptr && target != nullptr) {
        const std::string_view b(base);
        const std::string_view t(target);
        // A prefix alone is not enough: "/data" also begins "/database/x", where the next
        // character is "a" and not "/". The root "/" already ends in the separator, so it skips
        // that test.
        inside = t == b || (t.starts_with(b) && (b == "/" || t[b.size()] == '/'));
    }
    std::free(base);
    std::free(target);
    return inside;
#endif
}

int PosixFiles::syncFolder(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    // errno is kept before close, which may overwrite it.
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

std::optional<std::vector<std::string>> PosixFiles::regularFiles(const std::filesystem::path& dir,
                                                                 std::string& error) {
    return entries(dir, error, true);
}

std::optional<std::vector<std::string>> PosixFiles::entries(const std::filesystem::path& dir,
                                                            std::string& error, bool filesOnly) {
    DIR* folder = ::opendir(dir.c_str());
    if (folder == nullptr) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(folder)) {
        std::string name = entry->d_name;
        // With filesOnly each entry costs a stat, made on dir / name because the bare name would
        // be looked up in the working directory.
        if (name != "." && name != ".." && (!filesOnly || isRegularFile(dir / name))) {
            names.push_back(std::move(name));
        }
    }
    ::closedir(folder);
    return names;
}

bool PosixFiles::removeFile(const std::filesystem::path& path, std::string& error) {
    if (::unlink(path.c_str()) == 0) {
        return true;
    }
    error = errno == ENOENT ? "no such file" : std::strerror(errno);
    return false;
}

std::optional<std::string> PosixFiles::readWholeFile(const std::filesystem::path& path) {
    // A folder can be opened for reading and a named pipe can block in open, so both are turned
    // away first.
    if (!isRegularFile(path)) {
        return std::nullopt;
    }
    FileDescriptor fd(::open(path.c_str(), O_RDONLY));
    if (fd.get() < 0) {
        return std::nullopt;
    }
    // Read straight into the string, sized by the file's size when it is known: a bank of
    // megabytes is then neither copied from a buffer nor moved as the string grows. The file
    // may still grow or shrink while it is read.
    std::string content;
    struct stat info {};
    std::size_t room = 64 * 1024;
    if (::fstat(fd.get(), &info) == 0 && info.st_size > 0) {
        room = static_cast<std::size_t>(info.st_size) + 1;  // + 1: the end shows at once
    }
    std::size_t used = 0;
    for (;;) {
        // A 1000-byte file starts with a 1001-byte buffer: once 1000 bytes are in, one byte is
        // still free, so the next read can return 0 without growing the string.
        if (content.size() - used == 0) {
            content.resize(used + room);
        }
        ssize_t n = ::read(fd.get(), content.data() + used, content.size() - used);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            content.resize(used);
            return content;
        }
        used += static_cast<std::size_t>(n);
        // A file longer than its reported size about doubles the buffer each time, by at least 64
        // KiB.
        room = std::max<std::size_t>(64 * 1024, used);
    }
}

bool PosixFiles::appendToFile(const std::filesystem::path& path, std::string_view text) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644));
    if (fd.get() < 0) {
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        // write may take only part of the text, so done marks where the next call goes on. After a
        // failure the part already written stays in the file.
        ssize_t n = ::write(fd.get(), text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return fd.close();
}

}  // namespace platform
