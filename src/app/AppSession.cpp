#include "app/AppSession.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "bank/AnswerKeyOrder.h"
#include "bank/BankCheck.h"
#include "config/ExamConfigLoader.h"
#include "config/Preferences.h"
#include "platform/ads/AdsSdk.h"
#include "platform/io/DataFolderLock.h"
#include "platform/io/FileTransfer.h"
#include "platform/io/PosixFiles.h"
#include "platform/io/ResourceStore.h"
#include "platform/io/StorageState.h"
#include "platform/runtime/Behaviour.h"  // the registry header needs the complete type
#include "platform/runtime/BehaviourRegistry.h"
#include "platform/runtime/Runtime.h"

namespace exam {
namespace {

platform::AdsSdkOptions adsOptions(platform::Backend& backend, const std::filesystem::path& content,
                                   const SettingsValues& settings) {
    platform::AdsSdkOptions options;
    options.contentDir = content;
    options.enabled = settings.AdsEnabled;
    options.openUrl = [&backend](const std::string& url) { return backend.openUrl(url); };
    options.loadPicture = [&backend](const std::filesystem::path& file) {
        return backend.loadPicture(file);
    };
    return options;
}

}  // namespace

platform::Result<SettingsValues> AppSession::checkPackage(const std::filesystem::path& content) {
    auto settings = ExamConfigLoader::loadContent(content);
    if (!settings) {
        return settings.error();
    }
    if (const auto bank = BankCheck::refusal(platform::ResourceStore(content), settings->ExamName,
                                             settings->TotalQuestionsPro)) {
        return platform::Error{*bank};
    }
    return settings;
}

AppSession::AppSession() = default;

AppSession::~AppSession() {
    // The screens go while the data folder, configuration and SDK their behaviours reach are
    // still here; each controller lets go of its class-wide pointer as its element is freed.
    runtime_.reset();
    // Nothing may point into a closed session, even a Settings whose element was never freed.
    Settings::control = nullptr;
}

platform::Status AppSession::open(platform::Backend& backend, const SettingsValues& settings,
                                  Setup setup) {
    if (lock_ || data_) {
        return platform::Error{"the app has started already"};
    }
    if (const platform::Status folder = openDataFolder(setup); !folder) {
        return folder;
    }
    configuration_ =
        std::make_unique<ExamConfiguration>(ExamConfiguration{settings, setup.drawSeed});
    AnswerKeyOrder::applyTo(platform::ResourceStore(setup.contentDir), configuration_->values);
    registry_ = std::make_unique<platform::BehaviourRegistry>();
    if (setup.registerBehaviours != nullptr) {
        setup.registerBehaviours(*registry_);
    }
    ads_ = std::make_unique<platform::AdsSdk>(adsOptions(backend, setup.contentDir, settings));
    runtime_ = std::make_unique<platform::Runtime>(
        backend, platform::ResourceStore(setup.contentDir), *registry_);
    provideServices(setup);
    Preferences::applyTo(*runtime_);  // the theme shows from the first frame
    runtime_->addOverlay(*ads_);
    if (const platform::Status shown = runtime_->loadScreen(setup.firstScreen); !shown) {
        return platform::Error{"content folder " + setup.contentDir.string() + ": " +
                               shown.message()};
    }
    return platform::Status::success();
}

// One app per data folder for as long as it runs, so a second one stops before it touches a
// file; only the holder may then remove what saves cut short by a crash or a closed tab left.
platform::Status AppSession::openDataFolder(const Setup& setup) {
    if (!platform::PosixFiles::createDirectories(setup.dataDir)) {
        const int code = errno;
        return platform::Error{"cannot use the data folder " + setup.dataDir.string() + ": " +
                                   std::error_code(code, std::generic_category()).message(),
                               code};
    }
    auto lock = platform::DataFolderLock::acquire(setup.dataDir);
    if (!lock) {
        return lock.error();
    }
    lock_ = std::make_unique<platform::DataFolderLock>(std::move(lock).value());
    data_ = std::make_unique<platform::DataDirectory>(setup.dataDir);
    if (setup.keepChange) {
        data_->setChangeHook(setup.keepChange);
    }
    static_cast<void>(data_->removeLeftovers());  // logged file by file
    return platform::Status::success();
}

void AppSession::provideServices(const Setup& setup) {
    runtime_->provide(data_.get());
    runtime_->provide(configuration_.get());
    runtime_->provide(ads_.get());
    if (setup.transfer != nullptr) {
        runtime_->provide<platform::FileTransfer>(setup.transfer);
    }
    if (setup.storage != nullptr) {
        runtime_->provide(setup.storage);
    }
}

}  // namespace exam
