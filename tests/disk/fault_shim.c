// An LD_PRELOAD library that fails the Nth call of one kind on paths inside one folder, as a
// full or failing disk would, and counts the calls it sees so a test knows which N to try.
//
//   EXAM_FAULT_DIR    the folder (absolute); calls elsewhere pass through untouched
//   EXAM_FAULT_CALL   open (a create: open with O_CREAT), write, fsync (and fdatasync),
//                     rename (renameat, renameat2), unlink (unlinkat), mkdir (mkdirat)
//   EXAM_FAULT_AT     the call of that kind to fail, from 1; 0 or unset fails none
//   EXAM_FAULT_ERRNO  ENOSPC (default), EIO, EDQUOT, EROFS or a number
//   EXAM_FAULT_SKIP   a kind whose calls all report success without being made, as a careless
//                     file system or app would (fsync: the tests' own check that a power cut
//                     then shows)
//   EXAM_FAULT_LOG    a file that gets one line per call seen inside the folder: "KIND N PATH",
//                     with " FAILED" on the one failed
//
// Calls on a descriptor (write, fsync) count when the descriptor was opened inside the folder,
// the folder's own descriptor included (a folder fsync).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

// The order matches kKindNames, and each value also indexes seen, so a new kind goes before kKinds
// with its name at the same place in the table.
enum Kind { kOpen, kWrite, kFsync, kRename, kUnlink, kMkdir, kKinds };
static const char* const kKindNames[kKinds] = {"open",   "write",  "fsync",
                                               "rename", "unlink", "mkdir"};

#define MAX_FDS 4096

// Held while the settings are loaded, calls are counted and tracked is changed. It is not
// recursive, so code that runs under it must not call a function this library defines, such as
// open or write: that call would wait for the same lock.
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static int ready;
static char folder[PATH_MAX];
static size_t folderLength;
// -1 equals no Kind, so an unset or unknown name fails nothing; skipKind works the same way.
static int failKind = -1;
static long failAt;
static int failErrno = ENOSPC;
static int skipKind = -1;
static int logFd = -1;
static long seen[kKinds];
// One flag per descriptor number, set when a path inside the folder is opened under it and cleared
// by close. Numbers from 4096 up are not followed, so writes and syncs on them pass uncounted.
static unsigned char tracked[MAX_FDS];

static int errnoNamed(const char* text) {
    if (text == NULL || *text == '\0' || strcmp(text, "ENOSPC") == 0)
        return ENOSPC;
    if (strcmp(text, "EIO") == 0)
        return EIO;
    if (strcmp(text, "EDQUOT") == 0)
        return EDQUOT;
    if (strcmp(text, "EROFS") == 0)
        return EROFS;
    // atoi gives 0 for text that is no number, so "5" yields errno 5, while a misspelt name, 0 or
    // a negative number falls back to ENOSPC.
    int n = atoi(text);
    return n > 0 ? n : ENOSPC;
}

// Runs on the first call, not as a constructor: the loader may call into libc before those run.
static void setUp(void) {
    // The callers hold the lock and ready is set last, so no thread goes on with half-loaded
    // settings.
    if (ready)
        return;
    const char* dir = getenv("EXAM_FAULT_DIR");
    // A missing, relative or overlong folder leaves folderLength at 0, which turns counting and
    // tracking off.
    if (dir != NULL && dir[0] == '/' && strlen(dir) < sizeof folder) {
        strcpy(folder, dir);
        folderLength = strlen(folder);
        // A trailing slash would break the boundary test in inside: "/tmp/d//" is cut from 8
        // characters to the 6 of "/tmp/d". Stopping at length 1 keeps "/" from becoming empty.
        while (folderLength > 1 && folder[folderLength - 1] == '/')
            folder[--folderLength] = '\0';
    }
    const char* call = getenv("EXAM_FAULT_CALL");
    for (int k = 0; call != NULL && k < kKinds; ++k) {
        if (strcmp(call, kKindNames[k]) == 0)
            failKind = k;
    }
    const char* skip = getenv("EXAM_FAULT_SKIP");
    for (int k = 0; skip != NULL && k < kKinds; ++k) {
        if (strcmp(skip, kKindNames[k]) == 0)
            skipKind = k;
    }
    const char* at = getenv("EXAM_FAULT_AT");
    failAt = at != NULL ? atol(at) : 0;
    failErrno = errnoNamed(getenv("EXAM_FAULT_ERRNO"));
    const char* log = getenv("EXAM_FAULT_LOG");
    if (log != NULL && *log != '\0') {
        // A direct system call, because open is replaced by this library and would ask for the
        // lock already held. O_APPEND puts each line at the end of the file, so processes sharing
        // a log do not overwrite one another. If this fails, logFd is -1 and countCall logs
        // nothing.
        logFd = (int)syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                             0644);
    }
    ready = 1;
}

static int inside(const char* path) {
    if (folderLength == 0 || path == NULL)
        return 0;
    // The prefix must end at a path boundary: with the folder "/tmp/d", the path "/tmp/d/a" is
    // inside but "/tmp/data" is not, since its character at index 6 is 'a'.
    return strncmp(path, folder, folderLength) == 0 &&
           (path[folderLength] == '\0' || path[folderLength] == '/');
}

// The absolute form of PATH taken from DIRFD, without resolving links (the app names the data
// folder as it was given).
static int absolute(int dirfd, const char* path, char* out, size_t size) {
    if (path == NULL)
        return 0;
    if (path[0] == '/') {
        snprintf(out, size, "%s", path);
        return 1;
    }
    char base[PATH_MAX];
    if (dirfd == AT_FDCWD) {
        if (getcwd(base, sizeof base) == NULL)
            return 0;
    } else {
        char link[64];
        snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
        // readlink adds no terminator and may fill all the space it is given, hence one byte less
        // here and the explicit end below.
        ssize_t n = readlink(link, base, sizeof base - 1);
        if (n < 0)
            return 0;
        base[n] = '\0';
    }
    // In the working directory "/tmp/d", "a.txt" becomes "/tmp/d/a.txt". Dots in the path stay as
    // written.
    snprintf(out, size, "%s/%s", base, path);
    return 1;
}

// kPass must stay 0: pathCall and descriptorCall start from 0 and return it for calls they do not
// count.
enum { kPass, kFail, kSkip };

// Counts one call of KIND on PATH: what to do with it. Called with the lock held.
static int countCall(int kind, const char* path) {
    // Numbers start at 1, so a failAt of 0 matches no call. With failAt 3, calls 1 and 2 go
    // through, call 3 fails and call 4 goes through again.
    long n = ++seen[kind];
    // Failing wins when both settings name the same kind; the other calls of that kind are then
    // skipped.
    int fail = kind == failKind && n == failAt ? kFail : kind == skipKind ? kSkip : kPass;
    if (logFd >= 0) {
        // The 64 bytes beyond the path hold the kind, the number and the suffix, so the length
        // snprintf returns stays within the buffer.
        char line[PATH_MAX + 64];
        int length = snprintf(line, sizeof line, "%s %ld %s%s\n", kKindNames[kind], n, path,
                              fail == kFail   ? " FAILED"
                              : fail == kSkip ? " SKIPPED"
                                              : "");
        if (length > 0)
            syscall(SYS_write, logFd, line, (size_t)length);
    }
    return fail;
}

// Decides the fate of a call that names a path. A path that cannot be made absolute passes
// uncounted. The lock is released before the caller makes the real call, so a slow one does not
// hold up other threads.
static int pathCall(int kind, int dirfd, const char* path) {
    pthread_mutex_lock(&lock);
    setUp();
    char full[PATH_MAX];
    int fail = 0;
    if (folderLength > 0 && absolute(dirfd, path, full, sizeof full) && inside(full)) {
        fail = countCall(kind, full);
    }
    pthread_mutex_unlock(&lock);
    return fail;
}

static int descriptorCall(int kind, int fd) {
    pthread_mutex_lock(&lock);
    setUp();
    int fail = 0;
    // The flag alone decides whether the call counts. The path read back from /proc only feeds the
    // log, so a failed readlink logs an empty path and the call still counts.
    if (fd >= 0 && fd < MAX_FDS && tracked[fd]) {
        char link[64];
        char path[PATH_MAX];
        snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        ssize_t n = readlink(link, path, sizeof path - 1);
        path[n < 0 ? 0 : n] = '\0';
        fail = countCall(kind, path);
    }
    pthread_mutex_unlock(&lock);
    return fail;
}

// Runs after the real open with the descriptor it returned; a failed open gives -1 and stops at
// the range check. The flag is written for paths outside the folder too, so a reused number does
// not keep an old mark.
static void track(int fd, int dirfd, const char* path) {
    if (fd < 0 || fd >= MAX_FDS)
        return;
    pthread_mutex_lock(&lock);
    setUp();
    char full[PATH_MAX];
    tracked[fd] = folderLength > 0 && absolute(dirfd, path, full, sizeof full) && inside(full);
    pthread_mutex_unlock(&lock);
}

// RTLD_NEXT finds the definition that comes after this library in the search order; calling the
// function by its plain name would recurse. The static pointer keeps the answer for later calls.
// The macro expands to several statements, so it cannot be the body of an unbraced if.
#define NEXT(name, type)     \
    static type next_##name; \
    if (next_##name == NULL) \
    next_##name = (type)dlsym(RTLD_NEXT, #name)

static int openCommon(int dirfd, const char* path, int flags, mode_t mode, int at) {
    typedef int (*OpenAt)(int, const char*, int, ...);
    typedef int (*Open)(const char*, int, ...);
    // Opens without O_CREAT are not counted, but track still marks them below, so writes to a file
    // that already exists count.
    if ((flags & O_CREAT) != 0 && pathCall(kOpen, dirfd, path) == kFail) {
        errno = failErrno;
        return -1;
    }
    int fd;
    if (at) {
        NEXT(openat, OpenAt);
        fd = next_openat(dirfd, path, flags, mode);
    } else {
        NEXT(open, Open);
        fd = next_open(path, flags, mode);
    }
    track(fd, dirfd, path);
    return fd;
}

static mode_t modeOf(int flags, va_list args) {
    // The mode argument is there only when the flags ask for a new file, and reading an absent one
    // is undefined. O_TMPFILE also contains the O_DIRECTORY bit, so testing for the whole of it
    // would match plain folder opens.
    return (flags & (O_CREAT | __O_TMPFILE)) != 0 ? (mode_t)va_arg(args, int) : 0;
}

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    mode_t mode = modeOf(flags, args);
    va_end(args);
    return openCommon(AT_FDCWD, path, flags, mode, 0);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    mode_t mode = modeOf(flags, args);
    va_end(args);
    return openCommon(AT_FDCWD, path, flags, mode, 0);
}

int openat(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    mode_t mode = modeOf(flags, args);
    va_end(args);
    return openCommon(dirfd, path, flags, mode, 1);
}

int openat64(int dirfd, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    mode_t mode = modeOf(flags, args);
    va_end(args);
    return openCommon(dirfd, path, flags, mode, 1);
}

int creat(const char* path, mode_t mode) {
    return openCommon(AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode, 0);
}

int close(int fd) {
    typedef int (*Close)(int);
    NEXT(close, Close);
    if (fd >= 0 && fd < MAX_FDS) {
        pthread_mutex_lock(&lock);
        // Cleared before the real close: once that is done, another thread's open may get the same
        // number, and clearing late would wipe its new mark.
        tracked[fd] = 0;
        pthread_mutex_unlock(&lock);
    }
    return next_close(fd);
}

ssize_t write(int fd, const void* bytes, size_t size) {
    typedef ssize_t (*Write)(int, const void*, size_t);
    NEXT(write, Write);
    switch (descriptorCall(kWrite, fd)) {
        case kFail:
            errno = failErrno;
            return -1;
        case kSkip:
            // Reports the full size, so a caller that loops over short writes does not try again.
            return (ssize_t)size;
        default:
            break;
    }
    return next_write(fd, bytes, size);
}

ssize_t pwrite(int fd, const void* bytes, size_t size, off_t offset) {
    typedef ssize_t (*PWrite)(int, const void*, size_t, off_t);
    NEXT(pwrite, PWrite);
    // Shares its counter with write: a write followed by a pwrite are calls 1 and 2.
    switch (descriptorCall(kWrite, fd)) {
        case kFail:
            errno = failErrno;
            return -1;
        case kSkip:
            return (ssize_t)size;
        default:
            break;
    }
    return next_pwrite(fd, bytes, size, offset);
}

int fsync(int fd) {
    typedef int (*Sync)(int);
    NEXT(fsync, Sync);
    switch (descriptorCall(kFsync, fd)) {
        case kFail:
            errno = failErrno;
            return -1;
        case kSkip:
            return 0;
        default:
            break;
    }
    return next_fsync(fd);
}

int fdatasync(int fd) {
    typedef int (*Sync)(int);
    NEXT(fdatasync, Sync);
    switch (descriptorCall(kFsync, fd)) {
        case kFail:
            errno = failErrno;
            return -1;
        case kSkip:
            return 0;
        default:
            break;
    }
    return next_fdatasync(fd);
}

int rename(const char* from, const char* to) {
    typedef int (*Rename)(const char*, const char*);
    NEXT(rename, Rename);
    // The destination decides: moving a file from elsewhere into the folder counts, moving one out
    // of it does not.
    switch (pathCall(kRename, AT_FDCWD, to)) {
        case kFail:
            errno = failErrno;
            return -1;
        case kSkip:
            return 0;
        default:
            break;
    }
    return next_rename(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    typedef int (*RenameAt)(int, const char*, int, const char*);
    NEXT(renameat, RenameAt);
    switch (pathCall(kRename, toDir, to)) {
        case kFail:
            errno = failErrno;
            return -1;
        case kSkip:
            return 0;
        default:
            break;
    }
    return next_renameat(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    typedef int (*RenameAt2)(int, const char*, int, const char*, unsigned);
    NEXT(renameat2, RenameAt2);
    switch (pathCall(kRename, toDir, to)) {
        case kFail:
            errno = failErrno;
            return -1;
        case kSkip:
            return 0;
        default:
            break;
    }
    return next_renameat2(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) {
    typedef int (*Unlink)(const char*);
    NEXT(unlink, Unlink);
    switch (pathCall(kUnlink, AT_FDCWD, path)) {
        case kFail:
            errno = failErrno;
            return -1;
        case kSkip:
            return 0;
        default:
            break;
    }
    return next_unlink(path);
}

int unlinkat(int dirfd, const char* path, int flags) {
    typedef int (*UnlinkAt)(int, const char*, int);
    NEXT(unlinkat, UnlinkAt);
    // The flags are not looked at, so removing a folder with AT_REMOVEDIR counts as an unlink too.
    switch (pathCall(kUnlink, dirfd, path)) {
        case kFail:
            errno = failErrno;
            return -1;
        case kSkip:
            return 0;
        default:
            break;
    }
    return next_unlinkat(dirfd, path, flags);
}

int mkdir(const char* path, mode_t mode) {
    typedef int (*Mkdir)(const char*, mode_t);
    NEXT(mkdir, Mkdir);
    // As in the other wrappers, the decision comes before the real call, so a failed mkdir leaves
    // the disk unchanged.
    switch (pathCall(kMkdir, AT_FDCWD, path)) {
        case kFail:
            errno = failErrno;
            return -1;
        case kSkip:
            return 0;
        default:
            break;
    }
    return next_mkdir(path, mode);
}

int mkdirat(int dirfd, const char* path, mode_t mode) {
    typedef int (*MkdirAt)(int, const char*, mode_t);
    NEXT(mkdirat, MkdirAt);
    switch (pathCall(kMkdir, dirfd, path)) {
        case kFail:
            errno = failErrno;
            return -1;
        case kSkip:
            return 0;
        default:
            break;
    }
    return next_mkdirat(dirfd, path, mode);
}
