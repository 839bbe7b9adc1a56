// The practice screen over generated banks of 68, 767, 5000 and 20000 questions at 1080x1920,
// drawn with the real font. A page turn is the slider change that builds the page, then the
// frames until its deferred steps (restore, layout, reveal) have run and the page has been
// rendered. Its physical references, measured in the same run: one render of the same page, and
// a bare frame (clear and present) of the same size. Run with
// --benchmark_enable_random_interleaving and repetitions to interleave them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppBehaviours.h"
#include "config/ExamConfigLoader.h"
#include "config/Settings.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Log.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdl/SdlText.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/ui/Slider.h"
#include "practice/GameControl.h"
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

// The bundled screens, layouts and pictures with a generated bank of `questions` questions.
void writeContent(const fs::path& out, int questions) {
    const fs::path source = EXAM_CONTENT_DIR;
    for (const char* folder : {"screens", "layouts", "images"}) {
        fs::copy(source / folder, out / folder, fs::copy_options::recursive);
    }
    fs::copy_file(source / "theme.json", out / "theme.json");
    testing_support::BankOptions options;
    options.questions = questions;
    const testing_support::GeneratedBank bank = testing_support::generateBank(options);
    nlohmann::json config;
    config["ExamName"] = "Gen";
    config["TotalQuestionsPro"] = bank.answerKey.size();
    const int exam = std::min(questions, 175);
    config["ExamQuestions"] = exam;
    config["TotalScores"] = exam;
    config["PassScores"] = exam * 6 / 10;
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
    explicit App(int questions)
        : questions_(questions),
          content_("page-turn-content"),
          data_("page-turn-data"),
          dataDirectory_(data_.path()) {
        writeContent(content_.path(), questions);
        platform::HeadlessOptions options;
        options.width = 1080;
        options.height = 1920;
        options.text = platform::HeadlessOptions::Text::Font;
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
               exam::GameControl::control->attempt().QuestionsCount == questions_;
    }
    int questions() const { return questions_; }
    const platform::TextTextureCache* textCache() {
        const auto* text = dynamic_cast<const platform::SdlText*>(&backend_->text());
        return text != nullptr ? &text->cache() : nullptr;
    }

private:
    int questions_;
    Folder content_;
    Folder data_;
    platform::DataDirectory dataDirectory_;
    std::unique_ptr<platform::HeadlessBackend> backend_;
    platform::BehaviourRegistry registry_;
    exam::ExamConfiguration configuration_;
    std::unique_ptr<platform::Runtime> runtime_;
};

std::size_t activeElements(const platform::Element& e) {
    if (!e.activeSelf()) {
        return 0;
    }
    std::size_t count = 1;
    for (const auto& child : e.children()) {
        count += activeElements(*child);
    }
    return count;
}

// A practice attempt opened on the bank of state.range(0) questions and left to settle; null
// after reporting an error.
std::unique_ptr<App> settledPractice(benchmark::State& state) {
    auto app = std::make_unique<App>(static_cast<int>(state.range(0)));
    if (!app->openPractice()) {
        state.SkipWithError("the practice attempt did not open (font missing?)");
        return nullptr;
    }
    runFor(app->runtime(), app->backend(), 3.5);
    return app;
}

// Argument: the bank's questions. One turn: the slider moves to the next page, then the frames
// of the deferred steps run.
void BM_PageTurn(benchmark::State& state) {
    platform::Log::setConsoleEnabled(false);
    const auto app = settledPractice(state);
    platform::Slider* slider = app ? exam::GameControl::control->pageProcess.get() : nullptr;
    if (app && slider == nullptr) {
        state.SkipWithError("the practice screen has no page slider");
    }
    if (slider == nullptr) {
        return;
    }
    const platform::TextTextureCache* cache = app->textCache();
    const std::uint64_t hits = cache ? cache->hits() : 0;
    const std::uint64_t misses = cache ? cache->misses() : 0;
    const std::size_t renders = app->runtime().framesRendered();
    int page = 1;
    for (auto _ : state) {
        page = page % app->questions() + 1;
        slider->setValue(static_cast<float>(page));
        runFor(app->runtime(), app->backend(), 0.12);
    }
    const auto turns = static_cast<double>(state.iterations());
    std::size_t active = 0;
    for (const auto& root : app->runtime().scene().roots()) {
        active += activeElements(*root);
    }
    state.counters["active_elements"] = static_cast<double>(active);
    state.counters["renders_per_turn"] =
        static_cast<double>(app->runtime().framesRendered() - renders) / turns;
    if (cache != nullptr) {
        const auto looked = static_cast<double>(cache->hits() - hits + cache->misses() - misses);
        state.counters["text_hit_rate"] =
            looked > 0 ? static_cast<double>(cache->hits() - hits) / looked : 0.0;
        state.counters["text_cache_MiB"] = static_cast<double>(cache->bytes()) / (1 << 20);
        state.counters["text_budget_MiB"] = static_cast<double>(cache->maxBytes()) / (1 << 20);
    }
    platform::Log::setConsoleEnabled(true);
}
BENCHMARK(BM_PageTurn)
    ->ArgName("bank")
    ->Arg(68)
    ->Arg(767)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

// Forwards to a painter and counts the pixels painted: the clear (where there is one) as one
// screen, then every fill, picture and text box within the clip and the screen.
class OverdrawCounter : public platform::Painter {
public:
    OverdrawCounter(platform::Painter& inner, platform::Vec2 screen)
        : inner_(inner), screen_(screen) {}
    double screens() const { return painted_ / (screen_.x * screen_.y); }
    void reset() { painted_ = 0.0; }

    void beginFrame(platform::Color clear) override {
        clips_.assign(1, platform::Rect{0.0f, 0.0f, screen_.x, screen_.y});
        painted_ += static_cast<double>(screen_.x) * screen_.y;
        inner_.beginFrame(clear);
    }
    // A frame whose first fill covers the screen is not cleared: nothing painted yet.
    void beginCoveredFrame(platform::Color clear) override {
        clips_.assign(1, platform::Rect{0.0f, 0.0f, screen_.x, screen_.y});
        inner_.beginCoveredFrame(clear);
    }
    void fillRect(const platform::Rect& rect, platform::Color color) override {
        count(rect);
        inner_.fillRect(rect, color);
    }
    void drawPicture(const platform::Picture& picture, const platform::Rect& rect,
                     platform::Color tint, float rotationDeg) override {
        count(rect);
        inner_.drawPicture(picture, rect, tint, rotationDeg);
    }
    void drawText(const platform::TextDraw& text, const platform::Rect& box) override {
        count(box);
        inner_.drawText(text, box);
    }
    void pushClip(const platform::Rect& rect) override {
        clips_.push_back(platform::intersection(clips_.back(), rect));
        inner_.pushClip(rect);
    }
    void popClip() override {
        if (clips_.size() > 1) {
            clips_.pop_back();
        }
        inner_.popClip();
    }
    void endFrame() override { inner_.endFrame(); }
    bool saveScreenshot(const std::filesystem::path& pngFile) override {
        return inner_.saveScreenshot(pngFile);
    }

private:
    void count(const platform::Rect& rect) {
        const platform::Rect seen = platform::intersection(clips_.back(), rect);
        painted_ += static_cast<double>(seen.w) * seen.h;
    }

    platform::Painter& inner_;
    platform::Vec2 screen_;
    std::vector<platform::Rect> clips_{platform::Rect{}};
    double painted_ = 0.0;
};

// The reference of a turn: one render of the page the attempt is on, nothing else.
void BM_RenderSamePage(benchmark::State& state) {
    platform::Log::setConsoleEnabled(false);
    const auto app = settledPractice(state);
    if (!app) {
        return;
    }
    platform::SceneRenderer renderer;
    for (auto _ : state) {
        renderer.render(app->runtime().scene(), app->backend().painter(),
                        platform::Color{1.0f, 1.0f, 1.0f, 1.0f});
    }
    state.counters["drawn"] = static_cast<double>(renderer.drawnLastFrame());
    OverdrawCounter counter(app->backend().painter(), platform::Vec2{1080.0f, 1920.0f});
    renderer.render(app->runtime().scene(), counter, platform::Color{1.0f, 1.0f, 1.0f, 1.0f});
    state.counters["overdraw_screens"] = counter.screens();
    platform::Log::setConsoleEnabled(true);
}
BENCHMARK(BM_RenderSamePage)->ArgName("bank")->Arg(767)->Unit(benchmark::kMillisecond);

// The floor of any frame: clear and present at the same size.
void BM_BareFrame(benchmark::State& state) {
    platform::HeadlessOptions options;
    options.width = 1080;
    options.height = 1920;
    auto backend = std::move(platform::HeadlessBackend::create(options)).value();
    for (auto _ : state) {
        backend->painter().beginFrame(platform::Color{1.0f, 1.0f, 1.0f, 1.0f});
        backend->painter().endFrame();
    }
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond);

// Opening a new practice attempt: the attempt file, the review list and the first page, up to
// the screen's first frame. Argument: the bank's questions.
void BM_OpenPractice(benchmark::State& state) {
    platform::Log::setConsoleEnabled(false);
    App app(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!app.openPractice()) {
            state.SkipWithError("the practice attempt did not open");
            break;
        }
    }
    platform::Log::setConsoleEnabled(true);
}
BENCHMARK(BM_OpenPractice)
    ->ArgName("bank")
    ->Arg(68)
    ->Arg(767)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
