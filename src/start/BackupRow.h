#pragma once

#include <memory>
#include <string>

#include "attempt/AttemptArchive.h"
#include "platform/io/FileTransfer.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Label.h"

namespace exam {

// The settings panel's row that backs the attempt files up to one file the user keeps, and
// takes such a file back. It needs the platform's file transfer; without one it hides itself.
class BackupRow : public platform::BehaviourOf<BackupRow> {
public:
    static constexpr const char* kTypeName = "BackupRow";
    static void describe(platform::Describer<BackupRow>& d);

    static constexpr const char* kPackageName = "exam-attempts.zip";

    platform::Handle<platform::Label> Message;

    void BackupAttempts();
    void RestoreAttempts();

    static std::string backupText(const AttemptArchive::Backup& backup);
    static std::string restoreText(const AttemptArchive::Restored& restored);

    void awake() override;
    void onDestroy() override;

private:
    void say(const std::string& text);
    void restoreFrom(const platform::TransferFiles& files);
    std::weak_ptr<BackupRow*> self() const { return alive_; }

    std::shared_ptr<BackupRow*> alive_ = std::make_shared<BackupRow*>(this);
};

}  // namespace exam
