/*
 * Packs the readable attempts of the data folder into a backup and puts such a backup back beside
 * what the folder holds now. collect passes over damaged attempts, while restore runs checkAll on
 * the whole pack before its first write, so one bad file turns the pack away with the folder
 * unchanged. Restore then makes two passes: attempts first, noted in placed under their old and
 * new names, then page files, whose names follow from where their attempts landed.
 */
#include "attempt/AttemptArchive.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "attempt/AttemptName.h"
#include "attempt/AttemptNumbering.h"
#include "attempt/AttemptReader.h"
#include "attempt/PageFingerprints.h"
#include "platform/io/Log.h"

namespace exam {
namespace {

constexpr std::size_t kMaxPageFileBytes = 4 * 1024 * 1024;

platform::Error refuse(std::string message) {
    return platform::Error{std::move(message)};
}

// The name shown in a message: at most 60 bytes, cut between characters, control characters
// as '?'.
std::string shown(const std::string& name) {
    std::size_t cut = std::min<std::size_t>(name.size(), 60);
    // Bytes of the form 10xxxxxx continue a character. If a two-byte character fills bytes 59 and
    // 60 of a longer name, the cut moves back from 60 to 59 and the whole character is left out.
    while (cut > 0 && cut < name.size() &&
           (static_cast<unsigned char>(name[cut]) & 0xC0U) == 0x80U) {
        --cut;
    }
    std::string out;
    for (const char c : name.substr(0, cut)) {
        out.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    }
    return "\"" + out + (cut < name.size() ? "...\"" : "\"");
}

platform::Status checkPageFile(const platform::TransferFile& file);

platform::Status checkAll(const platform::TransferFiles& files, std::int32_t totalQuestions) {
    if (files.empty()) {
        return refuse("the backup holds no files");
    }
    // Each attempt may bring its page file along.
    if (files.size() > 2 * AttemptArchive::kMaxFiles) {
        return refuse("the backup holds " + std::to_string(files.size()) + " files, more than " +
                      std::to_string(2 * AttemptArchive::kMaxFiles));
    }
    // The limit above counts attempts and page files together, so kMaxFiles + 1 attempts without
    // page files would pass it; attempts are therefore counted on their own.
    const auto attempts = static_cast<std::size_t>(
        std::count_if(files.begin(), files.end(), [](const platform::TransferFile& f) {
            return !PageFingerprints::isPageFileName(f.name);
        }));
    if (attempts > AttemptArchive::kMaxFiles) {
        return refuse("the backup holds " + std::to_string(attempts) + " files, more than " +
                      std::to_string(AttemptArchive::kMaxFiles) + " attempts");
    }
    std::set<std::string> names;
    for (const platform::TransferFile& file : files) {
        if (PageFingerprints::isPageFileName(file.name)) {
            if (auto usable = checkPageFile(file); !usable) {
                return usable;
            }
        } else if (auto usable = AttemptArchive::check(file, totalQuestions); !usable) {
            return usable;
        }
        // restore keys placed by name, so a name that came twice would overwrite the entry of the
        // first.
        if (!names.insert(file.name).second) {
            return refuse("the backup holds " + shown(file.name) + " twice");
        }
    }
    // This waits until all names are known, because a page file may stand before its attempt in
    // the pack. An attempt without a page file is accepted.
    std::set<std::string> pageFiles;
    for (const std::string& name : names) {
        if (!PageFingerprints::isPageFileName(name)) {
            pageFiles.insert(PageFingerprints::nameFor(name));
        }
    }
    for (const std::string& name : names) {
        if (PageFingerprints::isPageFileName(name) && !pageFiles.contains(name)) {
            return refuse("the backup holds " + shown(name) + " without its attempt");
        }
    }
    return platform::Status::success();
}

// The page file of an attempt (PageFingerprints) goes and comes back with it.
platform::Status checkPageFile(const platform::TransferFile& file) {
    if (platform::DataDirectory::isTemporaryName(file.name) ||
        !platform::DataDirectory::isValidName(file.name)) {
        return refuse(shown(file.name) + " is no attempt file name");
    }
    const std::string_view text(reinterpret_cast<const char*>(file.bytes.data()),
                                file.bytes.size());
    if (auto pages = PageFingerprints::decode(text); !pages) {
        return refuse(shown(file.name) + " is no readable page file: " + pages.error().message);
    }
    return platform::Status::success();
}

// The page file under the name its attempt came back as: beside a file just written it
// replaces any left there; beside one already here it is written only when that has none.
void restorePageFile(platform::DataDirectory& data, const platform::TransferFile& file,
                     const std::string& attempt, bool attemptWritten) {
    // The name is built from the attempt's name in the folder, not taken from the pack: if Word-3
    // came back as Word-7, its pages must be filed for Word-7, or they would be tied to the other
    // Word-3.
    const std::string name = PageFingerprints::nameFor(attempt);
    platform::Status written = platform::Status::success();
    if (attemptWritten) {
        written = data.writeAtomic(name, file.bytes);
    } else if (auto created = data.writeNew(name, file.bytes); !created) {
        written = created.error();
    }
    // A writeNew that reports false met an existing page file; that counts as no failure and gives
    // no warning.
    if (!written) {
        // The attempt is back; without its page file it is taken as answered on the bank's
        // questions, as an attempt made before page files were.
        platform::Log::warn(name + " not restored: " + written.message());
    }
}

// Writes the bytes under a fresh "Word-N" name; the name written.
platform::Result<std::string> writeFresh(platform::DataDirectory& data, AttemptKind kind,
                                         const std::vector<std::uint8_t>& bytes) {
    const std::string word(AttemptName::wordOf(kind));
    auto names = data.listEntries();
    if (!names) {
        return names.error();
    }
    auto number = nextAttemptNumber(*names, word);
    for (std::int32_t n = number.value_or(0); n > 0; ++n) {
        std::string name = word + "-" + std::to_string(n);
        auto created = data.writeNew(name, bytes);
        if (!created) {
            return created.error();
        }
        // False means the name is taken after all, so the next number is tried: if 7 is taken, n
        // goes on to 8. The write itself decides, not the listing read earlier.
        if (*created) {
            return name;
        }
        // Leaves before ++n could overflow the signed counter, which would be undefined behaviour.
        if (n == std::numeric_limits<std::int32_t>::max()) {
            break;
        }
    }
    return refuse("no " + word + " attempt number is left");
}

}  // namespace

platform::Result<AttemptArchive::Backup> AttemptArchive::collect(
    const platform::DataDirectory& data, std::int32_t totalQuestions) {
    auto names = data.list();
    if (!names) {
        return names.error();
    }
    Backup backup;
    for (const std::string& name : *names) {
        if (!AttemptName::kindOf(name)) {
            continue;
        }
        auto bytes = data.read(name, AttemptReader::maxFileBytes(totalQuestions));
        // One unreadable attempt does not fail the backup; its name goes to leftOut and the rest
        // are still collected.
        if (!bytes || !AttemptReader::decode(*bytes, totalQuestions)) {
            backup.leftOut.push_back(name);
            continue;
        }
        backup.files.push_back({name, std::move(*bytes)});
        const std::string pageFile = PageFingerprints::nameFor(name);
        if (data.exists(pageFile)) {
            auto pages = data.read(pageFile, kMaxPageFileBytes);
            const std::string_view text =
                pages
                    ? std::string_view(reinterpret_cast<const char*>(pages->data()), pages->size())
                    : std::string_view();
            // pages is tested first, so the empty view used after a failed read is not decoded. A
            // page file that fails here is dropped without an entry in leftOut, and its attempt
            // stays in the backup. text points into pages and must not be used after the move.
            if (pages && PageFingerprints::decode(text)) {
                backup.files.push_back({pageFile, std::move(*pages)});
            }
        }
    }
    return backup;
}

std::size_t AttemptArchive::Backup::attemptCount() const {
    return static_cast<std::size_t>(std::count_if(files.begin(), files.end(), [](const auto& f) {
        return !PageFingerprints::isPageFileName(f.name);
    }));
}

platform::Status AttemptArchive::check(const platform::TransferFile& file,
                                       std::int32_t totalQuestions) {
    // Once this test is passed, kindOf holds a value; the dereference below and the one in restore
    // rely on that.
    if (!AttemptName::kindOf(file.name) || platform::DataDirectory::isTemporaryName(file.name)) {
        return refuse(shown(file.name) + " is no attempt file name");
    }
    // The lists and the numbering read the number of the name; one they cannot read would
    // stand beside the numbered files as a row of its own.
    if (!isNumberedName(file.name, AttemptName::wordOf(*AttemptName::kindOf(file.name)))) {
        return refuse(shown(file.name) + " is no attempt file name: its number must be 1 to " +
                      std::to_string(std::numeric_limits<std::int32_t>::max()));
    }
    if (file.bytes.size() > AttemptReader::maxFileBytes(totalQuestions)) {
        return refuse(shown(file.name) + " is too large for an attempt (" +
                      std::to_string(file.bytes.size()) + " bytes)");
    }
    if (auto record = AttemptReader::decode(file.bytes, totalQuestions); !record) {
        return refuse(shown(file.name) + " is no readable attempt: " + record.error().message);
    }
    return platform::Status::success();
}

platform::Result<AttemptArchive::Restored> AttemptArchive::restore(
    platform::DataDirectory& data, const platform::TransferFiles& files,
    std::int32_t totalQuestions) {
    if (auto usable = checkAll(files, totalQuestions); !usable) {
        return refuse(usable.message());
    }
    Restored restored;
    // Each attempt's name here, and whether it was written now.
    std::map<std::string, std::pair<std::string, bool>> placed;
    for (const platform::TransferFile& file : files) {
        if (PageFingerprints::isPageFileName(file.name)) {
            continue;
        }
        // Identical bytes under a taken name count as already here. Different bytes, or a file
        // that cannot be read back, fall through to a fresh number below, so the attempt in the
        // folder is not overwritten.
        if (data.exists(file.name)) {
            auto here = data.read(file.name, AttemptReader::maxFileBytes(totalQuestions));
            if (here && *here == file.bytes) {
                restored.alreadyHere.push_back(file.name);
                placed[file.name] = {file.name, false};
                continue;
            }
        } else if (auto created = data.writeNew(file.name, file.bytes); !created) {
            // A failed write ends the loop but not the restore: attempts placed so far stay, their
            // page files are still handled below, and the caller gets a result with stoppedBy set
            // instead of an error.
            restored.stoppedBy = created.error().message;
            break;
        } else if (*created) {
            restored.written.push_back(file.name);
            placed[file.name] = {file.name, true};
            continue;
        }
        // Also reached when writeNew finds the name taken although exists did not. The fresh name
        // may be one that a later file of the pack carries; that file then finds it taken and,
        // unless its bytes are the same, is renamed in its turn.
        auto fresh = writeFresh(data, *AttemptName::kindOf(file.name), file.bytes);
        if (!fresh) {
            restored.stoppedBy = fresh.error().message;
            break;
        }
        restored.written.push_back(*fresh);
        restored.renamed.push_back({file.name, *fresh});
        placed[file.name] = {*fresh, true};
    }
    std::map<std::string, const platform::TransferFile*> pageFiles;
    for (const platform::TransferFile& file : files) {
        if (PageFingerprints::isPageFileName(file.name)) {
            pageFiles[file.name] = &file;
        }
    }
    // The lookup uses the attempt's name in the pack, the write its name in the folder. Attempts
    // not reached before a stop are missing from placed, so their page files are not written
    // either.
    for (const auto& [attempt, here] : placed) {
        const auto pages = pageFiles.find(PageFingerprints::nameFor(attempt));
        if (pages != pageFiles.end()) {
            restorePageFile(data, *pages->second, here.first, here.second);
        }
    }
    return restored;
}

}  // namespace exam
