#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "config/Settings.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Result.h"

namespace platform {
class AdsSdk;
class Backend;
class BehaviourRegistry;
class DataFolderLock;
class FileTransfer;
class Runtime;
struct StorageState;
}  // namespace platform

namespace exam {

// One run of the app on a backend, wired the same way on the desktop and in the browser: the
// data folder (made, held, cleared of the temporary files of saves cut short), the exam
// configuration, the preferences and theme, the behaviours, the advertising SDK, the runtime
// and its services, and the first screen. Each target builds one with its backend and paths
// and keeps only what is its own (the command line and frame loop, the module's exports).
//
// It is the one place that hands services to the runtime; at its end the runtime goes first,
// while the services its behaviours reach are still there, so that no class-wide pointer
// (Settings::control and the screens' controllers) outlives the screen it points into.
class AppSession {
public:
    struct Setup {
        std::filesystem::path contentDir;
        std::filesystem::path dataDir;  // made when missing
        std::optional<std::uint32_t> drawSeed;
        // Every behaviour type the screens may name.
        void (*registerBehaviours)(platform::BehaviourRegistry&) = nullptr;
        // Told of each change of the data folder before it counts (the browser keeps it).
        platform::DataDirectory::ChangeHook keepChange;
        // The target's own services, where it has them (the browser's): none otherwise.
        platform::FileTransfer* transfer = nullptr;
        platform::StorageState* storage = nullptr;
        std::string firstScreen = "start";
    };

    // The package's configuration, or why it cannot give a practice, naming the file (its
    // exam.json, its question bank). Reads only: call it before anything is written.
    static platform::Result<SettingsValues> checkPackage(const std::filesystem::path& content);

    AppSession();
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    // Opens the data folder and the first screen on the checked package, at most once. Refused
    // with the reason, opening nothing, when the folder cannot be made or another app holds it;
    // a first screen that does not build is refused too, with the rest open on no screen.
    platform::Status open(platform::Backend& backend, const SettingsValues& settings, Setup setup);
    bool isOpen() const { return runtime_ != nullptr; }

    // Only once open.
    platform::Runtime& runtime() { return *runtime_; }
    platform::DataDirectory& data() { return *data_; }
    const ExamConfiguration& configuration() const { return *configuration_; }

private:
    platform::Status openDataFolder(const Setup& setup);
    void provideServices(const Setup& setup);

    // Declared in the order they are made: the runtime, made last, goes first.
    std::unique_ptr<platform::DataFolderLock> lock_;
    std::unique_ptr<platform::DataDirectory> data_;
    std::unique_ptr<ExamConfiguration> configuration_;
    std::unique_ptr<platform::BehaviourRegistry> registry_;
    std::unique_ptr<platform::AdsSdk> ads_;
    std::unique_ptr<platform::Runtime> runtime_;
};

}  // namespace exam
