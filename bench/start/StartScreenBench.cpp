// The start screen's start-up over a data folder of 500 attempt files, against reading and
// decoding the same files alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppBehaviours.h"
#include "attempt/AttemptFile.h"
#include "config/ExamConfigLoader.h"
#include "attempt/ExamData.h"
#include "config/Settings.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Log.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "platform/runtime/Runtime.h"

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
        platform::DataDirectory data(path_);
        for (int n = 0; n < attempts; ++n) {
            const std::string name =
                (n % 2 == 0 ? "Practice-" : "Exam-") + std::to_string(n / 2 + 1);
            static_cast<void>(data.writeAtomic(name, exam::AttemptFile::encode(attempt(n))));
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

const DataFolder& folder(int attempts = kAttempts) {
    static const DataFolder full(kAttempts);
    static const DataFolder empty(0);
    return attempts == 0 ? empty : full;
}

// Argument: the attempt files in the data folder (0 or 500).
void BM_StartScreen(benchmark::State& state) {
    platform::Log::setConsoleEnabled(false);
    platform::HeadlessOptions options;
    options.width = 1080;
    options.height = 1920;
    auto backend = std::move(platform::HeadlessBackend::create(options)).value();
    platform::BehaviourRegistry registry;
    exam::registerAppBehaviours(registry);
    exam::ExamConfiguration configuration;
    if (auto loaded = exam::ExamConfigLoader::loadContent(EXAM_CONTENT_DIR)) {
        configuration.values = std::move(loaded).value();
    }
    platform::DataDirectory data(folder(static_cast<int>(state.range(0))).path());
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
    platform::Log::setConsoleEnabled(true);
}
BENCHMARK(BM_StartScreen)->Arg(0)->Arg(kAttempts)->Unit(benchmark::kMillisecond);

void BM_Read500AttemptFiles(benchmark::State& state) {
    const platform::DataDirectory data(folder().path());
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
BENCHMARK(BM_Read500AttemptFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
