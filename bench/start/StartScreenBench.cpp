// The start screen's start-up over data folders of 50, 500 and 5000 attempt files, drawn with
// the real font, against the raw read of the same files (list, read, creation time) and against
// reading and decoding them. Run with --benchmark_enable_random_interleaving and repetitions
// so that each figure and its reference share the machine's state.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/AppBehaviours.h"
#include "attempt/AttemptFile.h"
#include "attempt/ExamData.h"
#include "config/ExamConfigLoader.h"
#include "config/Settings.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Log.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Element.h"
#include "start/StartControl.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAttempts = 500;

// A practice attempt of the bundled bank's 68 pages or an exam of 20, a third of them evaluated.
exam::ExamData attempt(int n) {
    const bool practice = n % 2 == 0;
    const int pages = practice ? 68 : 20;
    exam::ExamData data;
    for (int i = 0; i < pages; ++i) {
        data.UserAnswers.push_back(i % 3 == 0 ? ""
                                              : std::string(1, static_cast<char>('A' + i % 4)));
        data.markQuestions.push_back(i % 5 == 0);
        data.selectQuestions.push_back(i + 1);
        data.selectAnswers.push_back(std::string(1, static_cast<char>('A' + i % 3)));
    }
    data.IsEvaluated = n % 3 == 0;
    data.leftTime = practice ? 0.0f : 900.0f;
    return data;
}

class DataFolder {
public:
    explicit DataFolder(int attempts) {
        std::string pattern = (fs::temp_directory_path() / "start-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        for (int n = 0; n < attempts; ++n) {
            const std::string name =
                (n % 2 == 0 ? "Practice-" : "Exam-") + std::to_string(n / 2 + 1);
            const auto bytes = exam::AttemptFile::encode(attempt(n));
            std::ofstream(path_ / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
    }
    ~DataFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

const DataFolder& folder(int attempts) {
    static const DataFolder empty(0);
    static const DataFolder few(50);
    static const DataFolder usual(kAttempts);
    static const DataFolder many(5000);
    switch (attempts) {
        case 0:
            return empty;
        case 50:
            return few;
        case kAttempts:
            return usual;
        default:
            return many;
    }
}

// Argument: the attempt files in the data folder (0, 50, 500 or 5000).
void BM_StartScreen(benchmark::State& state) {
    const DataFolder& files = folder(static_cast<int>(state.range(0)));
    platform::Log::setConsoleEnabled(false);
    platform::HeadlessOptions options;
    options.width = 1080;
    options.height = 1920;
    options.text = platform::HeadlessOptions::Text::Font;
    auto created = platform::HeadlessBackend::create(options);
    if (!created) {
        state.SkipWithError("no backend (font missing?)");
        return;
    }
    auto backend = std::move(created).value();
    platform::BehaviourRegistry registry;
    exam::registerAppBehaviours(registry);
    exam::ExamConfiguration configuration;
    if (auto loaded = exam::ExamConfigLoader::loadContent(EXAM_CONTENT_DIR)) {
        configuration.values = std::move(loaded).value();
    }
    platform::DataDirectory data(files.path());
    platform::Runtime runtime(*backend, platform::ResourceStore(EXAM_CONTENT_DIR), registry);
    runtime.provide(&data);
    runtime.provide(&configuration);
    for (auto _ : state) {
        if (!runtime.loadScreen("start").ok()) {
            state.SkipWithError("the start screen did not load");
            break;
        }
        runtime.runFrame();  // starts the screen: lists the attempts, lays out, renders
    }
    // The entry rows the two lists hold (rows for one screen each, whatever the files).
    std::size_t rows = 0;
    if (const exam::StartControl* start = exam::StartControl::control) {
        for (const auto* panel :
             {start->HistoryPanelPractice.get(), start->HistoryPanelExam.get()}) {
            rows += panel != nullptr ? panel->children().size() : 0;
        }
    }
    state.counters["history_rows"] = static_cast<double>(rows);
    platform::Log::setConsoleEnabled(true);
}
BENCHMARK(BM_StartScreen)
    ->Arg(0)
    ->Arg(50)
    ->Arg(kAttempts)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

// The physical floor of the start screen: what it must ask of the file system, and nothing else.
void BM_RawReadFiles(benchmark::State& state) {
    const platform::DataDirectory data(folder(static_cast<int>(state.range(0))).path());
    for (auto _ : state) {
        std::size_t bytes = 0;
        const auto names = data.list();
        if (!names) {
            state.SkipWithError("the data folder cannot be listed");
            break;
        }
        for (const std::string& name : *names) {
            auto read = data.read(name);
            auto created = data.creationTime(name);
            benchmark::DoNotOptimize(created);
            bytes += read.value().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_RawReadFiles)->Arg(50)->Arg(kAttempts)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_ReadAndDecodeFiles(benchmark::State& state) {
    const platform::DataDirectory data(folder(static_cast<int>(state.range(0))).path());
    for (auto _ : state) {
        std::size_t pages = 0;
        const auto names = data.list();
        if (!names) {
            state.SkipWithError("the data folder cannot be listed");
            break;
        }
        for (const std::string& name : *names) {
            auto bytes = data.read(name);
            auto record = exam::AttemptFile::decode(bytes.value());
            auto created = data.creationTime(name);
            benchmark::DoNotOptimize(created);
            pages += record.value().UserAnswers.size();
        }
        benchmark::DoNotOptimize(pages);
    }
}
BENCHMARK(BM_ReadAndDecodeFiles)->Arg(kAttempts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
