/*
 * Moves attempt files between the data directory and one package handled by the platform's file
 * transfer. Each operation fetches its services, leaves the packing or unpacking to AttemptArchive
 * and ends with a line of text in the Message label. The transfer reports through a callback that
 * holds only a weak pointer to the row, and the callback does nothing once onDestroy has dropped
 * the shared one. A restore also passes the name of each file written to the start screen.
 */
#include "start/BackupRow.h"

#include "config/Settings.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Log.h"
#include "platform/runtime/Runtime.h"
#include "start/StartControl.h"

namespace exam {
namespace {

// Any number but one takes the plural: 0 gives "0 attempts", 1 gives "1 attempt".
std::string count(std::size_t n, const std::string& what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
        out += (out.empty() ? "" : ", ") + name;
    }
    return out;
}

// Backup and restore pass this same number to the archive; it is 0 while there are no settings.
std::int32_t bankQuestions() {
    return Settings::control != nullptr ? Settings::control->TotalQuestionsPro : 0;
}

}  // namespace

void BackupRow::describe(platform::Describer<BackupRow>& d) {
    d.field("Message", &BackupRow::Message)
        .operation("BackupAttempts", &BackupRow::BackupAttempts)
        .operation("RestoreAttempts", &BackupRow::RestoreAttempts);
}

void BackupRow::awake() {
    if (runtime().service<platform::FileTransfer>() == nullptr) {
        element().setActive(false);
    }
}

// Dropping the only lasting owner makes every pointer from self() expire, so a transfer that
// finishes later finds no row to write to.
void BackupRow::onDestroy() {
    alive_.reset();
}

void BackupRow::say(const std::string& text) {
    if (Message) {
        Message->setText(text);
    }
}

std::string BackupRow::backupText(const AttemptArchive::Backup& backup) {
    std::string text =
        backup.files.empty()
            ? "No attempts to back up."
            : "Backed up " + count(backup.attemptCount(), "attempt") + " to " + kPackageName + ".";
    if (!backup.leftOut.empty()) {
        text += " Left out, not readable: " + joined(backup.leftOut) + ".";
    }
    return text;
}

std::string BackupRow::restoreText(const AttemptArchive::Restored& restored) {
    std::string text = "Restored " + count(restored.written.size(), "attempt") + ".";
    for (const AttemptArchive::Renamed& r : restored.renamed) {
        text += " " + r.from + " differs from the one here: kept as " + r.to + ".";
    }
    if (!restored.alreadyHere.empty()) {
        text += " Already here: " + joined(restored.alreadyHere) + ".";
    }
    // The reason is added as it stands, with no full stop after it, unlike the other parts.
    if (!restored.stoppedBy.empty()) {
        text += " Stopped: " + restored.stoppedBy;
    }
    return text;
}

void BackupRow::BackupAttempts() {
    auto* transfer = runtime().service<platform::FileTransfer>();
    auto* data = runtime().service<platform::DataDirectory>();
    if (transfer == nullptr || data == nullptr) {
        return;
    }
    auto backup = AttemptArchive::collect(*data, bankQuestions());
    if (!backup) {
        say("Cannot back up: " + backup.error().message);
        return;
    }
    // An empty package is never offered, but the text still names the files that were left out.
    if (backup->files.empty()) {
        say(backupText(*backup));
        return;
    }
    // The text has to be made before the offer: backupText reads backup->files, which the next
    // statement moves away.
    const std::string done = backupText(*backup);
    transfer->offer(kPackageName, std::move(backup->files),
                    [self = self(), done](const platform::Status& offered) {
                        if (auto row = self.lock()) {
                            (*row)->say(offered ? done : "Cannot back up: " + offered.message());
                        }
                    });
}

void BackupRow::RestoreAttempts() {
    auto* transfer = runtime().service<platform::FileTransfer>();
    if (transfer == nullptr) {
        return;
    }
    transfer->ask([self = self()](const platform::Result<platform::TransferFiles>& files) {
        auto row = self.lock();
        if (!row) {
            return;
        }
        if (!files) {
            (*row)->say("Nothing restored: " + files.error().message);
            return;
        }
        (*row)->restoreFrom(*files);
    });
}

// Runs when the files arrive, so the data directory is looked up here and not when the user asked.
void BackupRow::restoreFrom(const platform::TransferFiles& files) {
    auto* data = runtime().service<platform::DataDirectory>();
    if (data == nullptr) {
        return;
    }
    auto restored = AttemptArchive::restore(*data, files, bankQuestions());
    if (!restored) {
        platform::Log::warn("Backup not restored: " + restored.error().message);
        say("Nothing restored: " + restored.error().message);
        return;
    }
    platform::Log::info(restoreText(*restored));
    // Restoring works without a start screen too; then no entries are added.
    if (StartControl::control != nullptr) {
        for (const std::string& name : restored->written) {
            StartControl::control->showAddedAttempt(name);
        }
    }
    say(restoreText(*restored));
}

}  // namespace exam
