// The practice screen over a 767-question generated bank at 1080x1920. A page turn is the slider
// change that builds the page, then the frames until its deferred steps (restore, layout,
// reveal) have run and the page has been rendered.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppBehaviours.h"
#include "practice/GameControl.h"
#include "config/ExamConfigLoader.h"
#include "config/Settings.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Log.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Slider.h"
#include "support/BankGenerator.h"

namespace {

namespace fs = std::filesystem;

class Folder {
public:
    explicit Folder(const char* prefix) {
        std::string pattern = (fs::temp_directory_path() / prefix).string() + "-XXXXXX";
        path_ = mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The bundled screens, layouts and pictures with a generated bank of 767 questions.
void writeContent(const fs::path& out) {
    const fs::path source = EXAM_CONTENT_DIR;
    for (const char* folder : {"screens", "layouts", "images"}) {
        fs::copy(source / folder, out / folder, fs::copy_options::recursive);
    }
    const testing_support::GeneratedBank bank = testing_support::generateBank();
    nlohmann::json config;
    config["ExamName"] = "Gen";
    config["TotalQuestionsPro"] = bank.answerKey.size();
    config["QuestionAnswers"] = bank.answerKey;
    std::ofstream(out / "exam.json") << config.dump();
    fs::create_directories(out / "text");
    std::ofstream(out / "text" / "Gen.txt", std::ios::binary) << bank.text;
}

// Runs frames until `seconds` of frame time have passed.
void runFor(platform::Runtime& runtime, platform::HeadlessBackend& backend, double seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / backend.frameSeconds()));
    for (int i = 0; i < frames; ++i) {
        runtime.runFrame();
    }
}

// The runtime on the headless backend over the generated content, booted on the start screen.
class App {
public:
    App() : content_("page-turn-content"), data_("page-turn-data"), dataDirectory_(data_.path()) {
        writeContent(content_.path());
        platform::HeadlessOptions options;
        options.width = 1080;
        options.height = 1920;
        backend_ = std::move(platform::HeadlessBackend::create(options)).value();
        exam::registerAppBehaviours(registry_);
        if (auto loaded = exam::ExamConfigLoader::loadContent(content_.path())) {
            configuration_.values = std::move(loaded).value();
        }
        runtime_ = std::make_unique<platform::Runtime>(
            *backend_, platform::ResourceStore(content_.path()), registry_);
        runtime_->provide(&dataDirectory_);
        runtime_->provide(&configuration_);
        if (runtime_->loadScreen("start").ok()) {
            runtime_->runFrame();
        }
    }
    platform::Runtime& runtime() { return *runtime_; }
    platform::HeadlessBackend& backend() { return *backend_; }

    // Opens the practice screen on a new practice attempt; false when it did not open.
    bool openPractice() {
        if (exam::Settings::control == nullptr) {
            return false;
        }
        exam::Settings::control->startFileName = "NewPractice";
        exam::Settings::control->isNewExam = true;
        if (!runtime_->loadScreen("practice").ok()) {
            return false;
        }
        runtime_->runFrame();
        return exam::GameControl::control != nullptr &&
               exam::GameControl::control->QuestionsCount == 767;
    }

private:
    Folder content_;
    Folder data_;
    platform::DataDirectory dataDirectory_;
    std::unique_ptr<platform::HeadlessBackend> backend_;
    platform::BehaviourRegistry registry_;
    exam::ExamConfiguration configuration_;
    std::unique_ptr<platform::Runtime> runtime_;
};

// Argument 1: run the frames until the page's deferred steps are done; 0: the page build alone.
void BM_PageTurn(benchmark::State& state) {
    platform::Log::setConsoleEnabled(false);
    App app;
    if (!app.openPractice()) {
        state.SkipWithError("the practice attempt did not open");
        return;
    }
    runFor(app.runtime(), app.backend(), 3.5);
    platform::Slider* slider = exam::GameControl::control->pageProcess.get();
    if (slider == nullptr) {
        state.SkipWithError("the practice screen has no page slider");
        return;
    }
    const bool withSteps = state.range(0) != 0;
    int page = 1;
    for (auto _ : state) {
        page = page % 767 + 1;
        slider->setValue(static_cast<float>(page));
        if (withSteps) {
            runFor(app.runtime(), app.backend(), 0.12);
        }
    }
    state.counters["frame_ms"] = app.backend().frameSeconds() * 1000.0;
    platform::Log::setConsoleEnabled(true);
}
BENCHMARK(BM_PageTurn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Opening a new practice attempt of 767 pages: the attempt file, the review list of 767 items
// and the first page, up to the screen's first frame.
void BM_OpenPractice(benchmark::State& state) {
    platform::Log::setConsoleEnabled(false);
    App app;
    for (auto _ : state) {
        if (!app.openPractice()) {
            state.SkipWithError("the practice attempt did not open");
            break;
        }
    }
    platform::Log::setConsoleEnabled(true);
}
BENCHMARK(BM_OpenPractice)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
