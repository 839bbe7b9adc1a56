// A page turn on the practice screen over a 767-question generated bank at 1080x1920: the
// slider change that builds the page, then the frames until its deferred steps (restore,
// layout, reveal) have run and the page has been rendered.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppBehaviours.h"
#include "attempt/GameControl.h"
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

// Owns a temporary directory for as long as the object lives: the constructor creates it and the
// destructor deletes it with all its contents. Copying is disabled because two owners of one path
// would both delete it, the first while the other still needs it.
class Folder {
public:
    explicit Folder(const char* prefix) {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string and must end in exactly those characters.
        std::string pattern = (fs::temp_directory_path() / prefix).string() + "-XXXXXX";
        path_ = mkdtemp(pattern.data());
    }
    ~Folder() {
        // The error_code overload reports a failed removal through ec. The throwing overload could
        // let an exception leave a destructor, which ends the program.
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
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the loader opens it. The bank text below is written the same way.
    std::ofstream(out / "exam.json") << config.dump();
    fs::create_directories(out / "text");
    std::ofstream(out / "text" / "Gen.txt", std::ios::binary) << bank.text;
}

// Runs frames until `seconds` of frame time have passed.
void runFor(platform::Runtime& runtime, platform::HeadlessBackend& backend, double seconds) {
    // Rounding up makes the frames cover at least the requested time. With frames of 1/60 s, 0.12
    // s is 7.2 frames and so 8 are run.
    const int frames = static_cast<int>(std::ceil(seconds / backend.frameSeconds()));
    for (int i = 0; i < frames; ++i) {
        runtime.runFrame();
    }
}

// Argument 1: run the frames until the page's deferred steps are done; 0: the page build alone.
void BM_PageTurn(benchmark::State& state) {
    platform::Log::setConsoleEnabled(false);
    // Both folders are declared before the runtime and the data directory, so they are destroyed
    // after them and the paths stay valid until the end.
    const Folder content("page-turn-content");
    const Folder data("page-turn-data");
    writeContent(content.path());
    platform::HeadlessOptions options;
    options.width = 1080;
    options.height = 1920;
    auto backend = std::move(platform::HeadlessBackend::create(options)).value();
    platform::BehaviourRegistry registry;
    exam::registerAppBehaviours(registry);
    exam::ExamConfiguration configuration;
    if (auto loaded = exam::ExamConfigLoader::loadContent(content.path())) {
        configuration.values = std::move(loaded).value();
    }
    platform::DataDirectory dataDirectory(data.path());
    platform::Runtime runtime(*backend, platform::ResourceStore(content.path()), registry);
    runtime.provide(&dataDirectory);
    runtime.provide(&configuration);
    // The comma operator runs one frame before Settings::control is read, so the pointer is tested
    // as it stands after that frame. If the screen failed to load, the || skips the frame
    // altogether.
    if (!runtime.loadScreen("start").ok() || (runtime.runFrame(), exam::Settings::control) == nullptr) {
        state.SkipWithError("the start screen did not load");
        return;
    }
    // These two values go in before the practice screen is loaded, so that they are already set
    // when its behaviours start.
    exam::Settings::control->startFileName = "NewPractice";
    exam::Settings::control->isNewExam = true;
    if (!runtime.loadScreen("practice").ok()) {
        state.SkipWithError("the practice screen did not load");
        return;
    }
    // Frames amounting to 3.5 s run untimed, so that opening the attempt stays out of the
    // measurement and the control looked up next has had time to appear.
    runFor(runtime, *backend, 3.5);
    exam::GameControl* game = exam::GameControl::control;
    platform::Slider* slider = game ? game->pageProcess.get() : nullptr;
    if (slider == nullptr || game->QuestionsCount != 767) {
        state.SkipWithError("the practice attempt did not open");
        return;
    }
    const bool withSteps = state.range(0) != 0;
    int page = 1;
    for (auto _ : state) {
        // Steps through pages 1 to 767 and wraps: 1 gives 2, and 767 gives 767 % 767 + 1 = 1. The
        // value therefore differs from the previous one in each iteration, and the slider really
        // changes.
        page = page % 767 + 1;
        slider->setValue(static_cast<float>(page));
        if (withSteps) {
            runFor(runtime, *backend, 0.12);
        }
    }
    // The frame length is reported beside the times because the number of frames run per page turn
    // depends on it.
    state.counters["frame_ms"] = backend->frameSeconds() * 1000.0;
    platform::Log::setConsoleEnabled(true);
}
BENCHMARK(BM_PageTurn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
