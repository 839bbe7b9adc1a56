#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/io/DataDirectory.h"
#include "platform/io/FileTransfer.h"
#include "platform/io/Result.h"

namespace exam {

// The attempt files of the data folder as a backup, and a backup taken back. Only attempt
// files (with their page files, PageFingerprints) go out, byte for byte, and only those the attempt
// reader accepts. A backup comes back whole or not at all: one entry that is no attempt (a name
// with a path in it or without an attempt word, a file too large for the bank or one the reader
// refuses), a repeated name or too many entries refuse it all before anything is written. Nothing
// here is ever replaced: a file whose name is taken by other bytes takes the next free attempt
// number instead.
class AttemptArchive {
public:
    // Attempts; each may have its page file too. The page's backup check reads it from here
    // (scripts/web-shared.py).
    static constexpr std::size_t kMaxFiles = 1000;

    struct Backup {
        platform::TransferFiles files;
        std::vector<std::string> leftOut;  // attempt names the reader refuses
        // The attempts among the files: each also takes its page file along when it has one.
        std::size_t attemptCount() const;
    };
    struct Renamed {
        std::string from;
        std::string to;
    };
    struct Restored {
        std::vector<std::string> written;      // names of the new files, in the backup's order
        std::vector<std::string> alreadyHere;  // same name, same bytes: nothing to do
        std::vector<Renamed> renamed;          // also in written, under their new names
        std::string stoppedBy;  // a write that failed: what was written before it stays
    };

    static platform::Result<Backup> collect(const platform::DataDirectory& data,
                                            std::int32_t totalQuestions);
    static platform::Result<Restored> restore(platform::DataDirectory& data,
                                              const platform::TransferFiles& files,
                                              std::int32_t totalQuestions);
    // Why the entry cannot come back, or success.
    static platform::Status check(const platform::TransferFile& file, std::int32_t totalQuestions);
};

}  // namespace exam
