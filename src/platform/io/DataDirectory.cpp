/*
 * Reads, lists and changes the files of one folder, where a full save goes to a temporary file
 * that is flushed and then renamed into place. A file name given by a caller first passes
 * resolve(), which refuses anything but a single path component. Steps that touch the disk ask
 * fails() first, so a fault hook can make them fail as the system would, with errno carrying the
 * cause to the error that is returned. Changes are put to the change hook before they count.
 * Finished saves are kept in lastWrites_, which lets writeAtomic() skip bytes that are already on
 * disk; the map has no lock, so writing calls on one object must not overlap.
 */
#include "platform/io/DataDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include "platform/io/FileDescriptor.h"
#include "platform/io/Log.h"
#include "platform/io/PosixFiles.h"

namespace platform {
namespace {

// A change made in the same timestamp tick as our own write keeps size and mtime (the kernel's
// file clock is coarse, FAT keeps two-second steps), so content is compared until this has passed.
constexpr std::chrono::seconds kTimestampSlack{3};
// Larger files are always written; the comparison copy would cost more than it saves.
constexpr std::size_t kRememberLimit = 8u << 20;
// Temporary names tried before a save gives up.
constexpr int kTemporaryTries = 100;

// The message is logged before it is moved into the error; the other order would log an emptied
// string.
Error failure(std::string what, int code = 0) {
    Log::warn(what);
    return Error{std::move(what), code};
}

// A failure of the system call just made: errno is taken before anything else can change it.
Error systemFailure(std::string what) {
    const int code = errno;
    return failure(std::move(what), code);
}

std::string errnoText() {
    return std::strerror(errno);
}

// A single write may take fewer bytes than it was given, so the loop goes on from where it
// stopped: of 10 bytes, if 4 are taken, the next call offers the 6 from offset 4. An interrupted
// call is repeated. On false, errno is that of the failed write; an empty span succeeds without a
// call.
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Stops with false once more than maxBytes have come (a file that grows while it is read).
bool readAll(int fd, std::vector<std::uint8_t>& bytes, std::size_t maxBytes) {
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            return true;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
        // Checked after the block is added, so on this failure the vector holds more than
        // maxBytes. readPath() relies on that to tell a file that grew from a read that failed.
        if (bytes.size() > maxBytes) {
            return false;
        }
    }
}

std::chrono::system_clock::time_point timePoint(std::int64_t seconds, std::int64_t nanoseconds) {
    auto since = std::chrono::seconds(seconds) + std::chrono::nanoseconds(nanoseconds);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

// Gives names such as ".tmp-save-4321-0", then ".tmp-save-4321-1". The process id keeps running
// processes apart, and the atomic counter, shared by every DataDirectory of the process, keeps
// threads and objects apart.
std::string tempName() {
    static std::atomic<unsigned> counter{0};
    return std::string(DataDirectory::kTempPrefix) + std::to_string(::getpid()) + "-" +
           std::to_string(counter.fetch_add(1));
}

}  // namespace

DataDirectory::DataDirectory(std::filesystem::path root) : root_(std::move(root)) {
    PosixFiles::createDirectories(root_);
    // Opened after the folder has been created, so that a first run gets a descriptor too. If the
    // open fails, the invalid descriptor is kept and checkFolder() has nothing to compare with.
    folder_ = std::make_shared<const FileDescriptor>(
        ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

Status DataDirectory::checkFolder() const {
    struct stat now {};
    if (::stat(root_.c_str(), &now) != 0 || !S_ISDIR(now.st_mode)) {
        return failure("The data folder " + root_.string() + " is gone", ENOENT);
    }
    struct stat first {};
    // Device and inode together identify a folder, so one deleted and made again under the same
    // path is noticed. Without a valid first descriptor, any directory at the path passes.
    if (folder_->valid() && ::fstat(folder_->get(), &first) == 0 &&
        (first.st_dev != now.st_dev || first.st_ino != now.st_ino)) {
        return failure("The data folder " + root_.string() + " was replaced by another folder",
                       ESTALE);
    }
    return Status::success();
}

bool DataDirectory::isValidName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // A NUL must be refused because system calls take the path as a C string and would stop there:
    // "a", NUL, "b" would reach the file "a". Names with the temporary prefix do pass this test.
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

bool DataDirectory::isTemporaryName(std::string_view name) {
    return name.starts_with(kTempPrefix);
}

Result<std::filesystem::path> DataDirectory::resolve(std::string_view name) const {
    if (!isValidName(name)) {
        // The error has code 0, since no system call was made that could have set errno.
        return failure("Data file name refused: " + std::string(name));
    }
    return root_ / std::string(name);
}

bool DataDirectory::fails(Step step, std::string_view name) const {
    int injected = faultHook_ ? faultHook_(step, name) : 0;
    if (injected != 0) {
        // Callers test this before the real call in the same condition, so the real call is
        // skipped and their ordinary error path finds the injected value in errno.
        errno = injected;
        return true;
    }
    return false;
}

int DataDirectory::refusedChange(const Change& change) const {
    return changeHook_ ? changeHook_(change) : 0;
}

bool DataDirectory::exists(std::string_view name) const {
    auto path = resolve(name);
    // A refused name counts as a file that does not exist, though resolve() has logged it.
    if (!path) {
        return false;
    }
    return PosixFiles::isRegularFile(*path);
}

Result<std::vector<std::string>> DataDirectory::list() const {
    return listNames(true);
}

Result<std::vector<std::string>> DataDirectory::listEntries() const {
    return listNames(false);
}

Result<std::vector<std::string>> DataDirectory::listNames(bool filesOnly) const {
    if (fails(Step::List, "")) {
        return systemFailure("Cannot list " + root_.string() + ": " + errnoText());
    }
    std::string error;
    auto names = PosixFiles::entries(root_, error, filesOnly);
    if (!names) {
        return failure("Cannot list " + root_.string() + ": " + error, errno);
    }
    // Filtered here so that list() and listEntries() both hide the saves in progress.
    std::erase_if(*names, [](const std::string& name) { return isTemporaryName(name); });
    return *names;
}

Result<std::vector<std::uint8_t>> DataDirectory::readPath(const std::filesystem::path& file,
                                                          std::string_view name,
                                                          std::size_t maxBytes) const {
    // The file is opened first and then examined through its descriptor, so type, size and content
    // belong to the same file even if a save renames another over the path meanwhile. The name
    // serves only the fault hook.
    FileDescriptor fd(fails(Step::Read, name) ? -1 : ::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        return systemFailure("Cannot open " + file.string() + ": " + errnoText());
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return systemFailure("Cannot read " + file.string() + ": " + errnoText());
    }
    // Opening a directory for reading succeeds, so the type needs its own check.
    if (!S_ISREG(info.st_mode)) {
        return failure("Cannot read " + file.string() + ": not a regular file");
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    // Tested before the reserve below, so that an oversized file costs no memory.
    if (size > maxBytes) {
        return failure("Cannot read " + file.string() + ": " + std::to_string(size) +
                       " bytes, more than the " + std::to_string(maxBytes) + " allowed");
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    if (!readAll(fd.get(), bytes, maxBytes)) {
        // readAll() returns false for two reasons. Growth past the limit leaves no errno to
        // report, so it is told apart by the size and gets its own message.
        if (bytes.size() > maxBytes) {
            return failure("Cannot read " + file.string() + ": it grew past the " +
                           std::to_string(maxBytes) + " bytes allowed");
        }
        return systemFailure("Cannot read " + file.string() + ": " + errnoText());
    }
    return bytes;
}

Result<std::vector<std::uint8_t>> DataDirectory::read(std::string_view name) const {
    auto path = resolve(name);
    if (!path) {
        return path.error();
    }
    return readPath(*path, name);
}

Result<std::vector<std::uint8_t>> DataDirectory::read(std::string_view name,
                                                      std::size_t maxBytes) const {
    auto path = resolve(name);
    if (!path) {
        return path.error();
    }
    return readPath(*path, name, maxBytes);
}

Result<std::string> DataDirectory::readText(std::string_view name) const {
    auto bytes = read(name);
    if (!bytes) {
        return bytes.error();
    }
    // The bytes are taken as they are, with no check of the encoding and no change of line ends.
    return std::string(bytes->begin(), bytes->end());
}

Result<std::chrono::system_clock::time_point> DataDirectory::creationTime(
    std::string_view name) const {
    auto path = resolve(name);
    if (!path) {
        return path.error();
    }
    if (fails(Step::Stat, name)) {
        return systemFailure("Cannot query " + path->string() + ": " + errnoText());
    }
#ifdef STATX_BTIME
    struct statx info {};
    if (::statx(AT_FDCWD, path->c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) {
        return systemFailure("Cannot query " + path->string() + ": " + errnoText());
    }
    // The mask in the answer says which fields the file system filled in; without a birth time the
    // modification time stands in.
    const struct statx_timestamp& stamp =
        (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime : info.stx_mtime;
    return timePoint(stamp.tv_sec, stamp.tv_nsec);
#else
    struct stat info {};
    if (::stat(path->c_str(), &info) != 0) {
        return systemFailure("Cannot query " + path->string() + ": " + errnoText());
    }
    return timePoint(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
#endif
}

Result<DataDirectory::Identity> DataDirectory::identityOf(const std::filesystem::path& file,
                                                          std::string_view name) const {
    struct stat info {};
    if (fails(Step::Stat, name) || ::stat(file.c_str(), &info) != 0) {
        // Not logged, unlike the other failures: it only means that a save is not skipped or not
        // remembered.
        return Error{errnoText()};
    }
    return Identity{
        static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
        static_cast<std::int64_t>(info.st_size), static_cast<std::int64_t>(info.st_mtim.tv_sec),
        static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

// The tests run from cheap to costly: the bytes in memory, then the file's identity, then its
// content on disk. Any doubt gives false, which costs one more write but never loses one.
bool DataDirectory::unchangedSinceLastWrite(const std::string& name,
                                            const std::filesystem::path& file,
                                            std::span<const std::uint8_t> bytes) {
    auto it = lastWrites_.find(name);
    if (it == lastWrites_.end() || !std::ranges::equal(it->second.bytes, bytes)) {
        return false;
    }
    auto now = identityOf(file, name);
    if (!now || *now != it->second.identity) {
        return false;
    }
    // The content was once confirmed after the slack had passed, so a later change would show in
    // the identity and the file need not be read again.
    if (it->second.settled) {
        return true;
    }
    auto tickEnd = timePoint(now->mtimeSeconds, now->mtimeNanoseconds) + kTimestampSlack;
    // The clock is taken before the read. Taken after it, a read made within the slack could count
    // as settled although a change in the same tick may still follow. With a file time of
    // 10:00:00, a check at 10:00:02 reads and stays unsettled; one at 10:00:04 reads and settles.
    bool settledNow = std::chrono::system_clock::now() > tickEnd;
    auto onDisk = readPath(file, name);
    if (!onDisk || *onDisk != it->second.bytes) {
        return false;
    }
    it->second.settled = settledNow;
    return true;
}

Status DataDirectory::writeAtomic(std::string_view name, std::span<const std::uint8_t> bytes) {
    auto path = resolve(name);
    if (!path) {
        return path.error();
    }
    std::string key(name);
    if (unchangedSinceLastWrite(key, *path, bytes)) {
        return Status::success();
    }
    // Forgotten before the write starts, so that after a failed save nothing is remembered and a
    // retry writes in full.
    lastWrites_.erase(key);
    if (Status replaced = replace(*path, name, bytes); !replaced) {
        return replaced;
    }
    remember(key, *path, bytes);
    return Status::success();
}

// Returns a complete, flushed and closed file, which the caller must rename or delete. The target
// path is used only in messages.
Result<std::filesystem::path> DataDirectory::writeTemporary(const std::filesystem::path& file,
                                                            std::string_view name,
                                                            std::span<const std::uint8_t> bytes) {
    std::filesystem::path temp;
    int opened = -1;
    // A leftover of an earlier process with the same id may hold a name: take the next one.
    for (int tries = 0; opened < 0 && tries < kTemporaryTries; ++tries) {
        // Made in the data folder itself, because a rename replaces a file in one step only within
        // a file system.
        temp = root_ / tempName();
        if (fails(Step::CreateTemp, name)) {
            break;
        }
        // O_EXCL makes an existing name fail with EEXIST instead of opening another save's file.
        // Only that error leads to another try.
        opened = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (opened < 0 && errno != EEXIST) {
            break;
        }
    }
    FileDescriptor fd(opened);
    if (!fd.valid()) {
        return systemFailure("Cannot save " + file.string() + ": cannot create " + temp.string() +
                             ": " + errnoText());
    }
    // The content is flushed before anyone renames the file; otherwise a power cut could leave the
    // final name on incomplete data. The chain stops at the first failure, whose errno is kept
    // next, before close and unlink can change it.
    bool written = !fails(Step::WriteTemp, name) && writeAll(fd.get(), bytes) &&
                   !fails(Step::SyncTemp, name) && ::fsync(fd.get()) == 0;
    int code = written ? 0 : errno;
    // The close always runs, but its error counts only when all before it succeeded, so the first
    // cause is the one reported. Some file systems report a failed write only here.
    if (!fd.close() && written) {
        written = false;
        code = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        return failure("Cannot save " + file.string() + ": cannot write " + temp.string() + ": " +
                           std::strerror(code),
                       code);
    }
    return temp;
}

Status DataDirectory::replace(const std::filesystem::path& file, std::string_view name,
                              std::span<const std::uint8_t> bytes) {
    auto temp = writeTemporary(file, name, bytes);
    if (!temp) {
        return temp.error();
    }
    int refused = refusedChange({name, bytes});
    // The hook is asked when the new content is ready on disk and only the rename remains, so a
    // refusal leaves the earlier file untouched.
    if (refused != 0 || fails(Step::Rename, name) || ::rename(temp->c_str(), file.c_str()) != 0) {
        // Saved before the unlink, which may set errno itself.
        const int code = refused != 0 ? refused : errno;
        ::unlink(temp->c_str());
        return failure("Cannot replace " + file.string() + ": " + std::strerror(code), code);
    }
    return syncFolder(name);
}

// 0 when moved, else the errno value (EEXIST: the name is taken); PosixFiles::renameNoReplace
// says how each system refuses an existing name.
int DataDirectory::moveToFreshName(const std::filesystem::path& temp,
                                   const std::filesystem::path& file, std::string_view name) const {
    if (fails(Step::Rename, name)) {
        return errno;
    }
    return PosixFiles::renameNoReplace(temp, file);
}

Result<bool> DataDirectory::writeNew(std::string_view name, std::span<const std::uint8_t> bytes) {
    auto path = resolve(name);
    if (!path) {
        return path.error();
    }
    auto temp = writeTemporary(*path, name, bytes);
    if (!temp) {
        return temp.error();
    }
    // Testing for the name and taking it happen in one step, so of two callers creating the same
    // file only one succeeds.
    const int code = moveToFreshName(*temp, *path, name);
    if (code != 0) {
        ::unlink(temp->c_str());
        // A taken name is an answer rather than a failure, so it is not logged.
        if (code == EEXIST) {
            return false;
        }
        return failure("Cannot create " + path->string() + ": " + std::strerror(code), code);
    }
    // Told once the name is ours: a refusal takes back the file just made, as if never written.
    if (const int refused = refusedChange({name, bytes}); refused != 0) {
        ::unlink(path->c_str());
        return failure("Cannot create " + path->string() + ": " + std::strerror(refused), refused);
    }
    std::string key(name);
    // An entry may remain from an earlier file of this name that something else deleted.
    lastWrites_.erase(key);
    if (Status synced = syncFolder(name); !synced) {
        return Error{synced.message(), synced.code()};
    }
    remember(key, *path, bytes);
    return true;
}

// Flushing a file secures its content but not the folder entry that names it, so after a rename or
// a deletion the folder needs a flush of its own.
Status DataDirectory::syncFolder(std::string_view name) const {
    FileDescriptor dir(fails(Step::SyncFolder, name)
                           ? -1
                           : ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid() || ::fsync(dir.get()) != 0) {
        return systemFailure("Cannot flush " + root_.string() + " after writing " +
                             std::string(name) + ": " + errnoText());
    }
    return Status::success();
}

void DataDirectory::remember(const std::string& name, const std::filesystem::path& file,
                             std::span<const std::uint8_t> bytes) {
    // Above 8,388,608 bytes nothing is stored, and since callers have already erased the old
    // entry, the next save of that name writes in full.
    if (bytes.size() > kRememberLimit) {
        return;
    }
    auto identity = identityOf(file, name);
    if (identity) {
        // Starts unsettled because the file's timestamp is only moments old;
        // unchangedSinceLastWrite() settles it later.
        lastWrites_[name] = LastWrite{{bytes.begin(), bytes.end()}, *identity, false};
    }
}

Status DataDirectory::appendText(std::string_view name, std::string_view text) {
    auto path = resolve(name);
    if (!path) {
        return path.error();
    }
    // The remembered bytes will no longer be the file's whole content, so the next writeAtomic()
    // must not compare with them.
    lastWrites_.erase(std::string(name));
    if (fails(Step::Append, name)) {
        return systemFailure("Cannot append to " + path->string() + ": " + errnoText());
    }
    // The file is read back only when a hook is set; other appends skip that cost. With "ab" in
    // the file and "c" to add, the hook gets "abc"; with no file yet, just "c".
    if (changeHook_) {
        // The hook is told the whole file the append makes.
        std::vector<std::uint8_t> after;
        if (PosixFiles::isRegularFile(*path)) {
            auto before = readPath(*path, name);
            if (!before) {
                return failure("Cannot append to " + path->string() + ": " + before.error().message,
                               before.error().code);
            }
            after = std::move(*before);
        }
        after.insert(after.end(), text.begin(), text.end());
        if (const int refused = refusedChange({name, after}); refused != 0) {
            return failure("Cannot append to " + path->string() + ": " + std::strerror(refused),
                           refused);
        }
    }
    if (!PosixFiles::appendToFile(*path, text)) {
        return failure("Cannot append to " + path->string() + ": " + errnoText());
    }
    return Status::success();
}

Status DataDirectory::remove(std::string_view name) {
    auto path = resolve(name);
    if (!path) {
        return path.error();
    }
    lastWrites_.erase(std::string(name));
    if (fails(Step::Remove, name)) {
        return systemFailure("Cannot delete " + path->string() + ": " + errnoText());
    }
    // The hook hears only of regular files that exist; for any other name the outcome is left to
    // removeFile().
    if (PosixFiles::isRegularFile(*path)) {
        if (const int refused = refusedChange({name, {}, true}); refused != 0) {
            return failure("Cannot delete " + path->string() + ": " + std::strerror(refused),
                           refused);
        }
    }
    std::string error;
    if (!PosixFiles::removeFile(*path, error)) {
        return failure("Cannot delete " + path->string() + ": " + error, errno);
    }
    // Until the folder is flushed, a power cut can bring the deleted file back.
    return syncFolder(name);
}

Result<std::size_t> DataDirectory::removeLeftovers() {
    std::string error;
    // Lists through PosixFiles because list() leaves out the very names wanted here. The prefix
    // alone marks a leftover, so this must not run while a save is under way in the folder, whose
    // temporary file it would delete.
    auto names = PosixFiles::regularFiles(root_, error);
    if (!names) {
        return failure("Cannot list " + root_.string() + ": " + error, errno);
    }
    std::size_t removed = 0;
    for (const auto& name : *names) {
        if (!isTemporaryName(name)) {
            continue;
        }
        std::filesystem::path file = root_ / name;
        // Where the folder is kept elsewhere too (the browser's store), it goes from there.
        if (const int refused = refusedChange({name, {}, true}); refused != 0) {
            // A refusal or a failed deletion passes over that one file, and the rest are still
            // tried. The count returned covers only files really deleted.
            Log::warn("Cannot delete " + file.string() + ": " + std::strerror(refused));
            continue;
        }
        if (PosixFiles::removeFile(file, error)) {
            Log::info("Removed leftover temporary file " + name);
            ++removed;
        } else if (errno != ENOENT) {
            // A file that is already gone needs no warning, and it is not counted either.
            Log::warn("Cannot delete " + file.string() + ": " + error);
        }
    }
    return removed;
}

}  // namespace platform
