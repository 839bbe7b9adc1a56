// Hostile text on a question page, with the real font: one word of a megabyte, against a
// megabyte of ordinary words (the reference), and an explanation of 50 MB. Each page iteration
// gives the label a new text, so the wrap is not cached, lays the scene out and draws a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/Element.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRenderer.h"

namespace {

using platform::HeadlessBackend;
using platform::HeadlessOptions;

constexpr int kFontPx = 50;
constexpr float kPageWidth = 980.0f;

// Returns null when the backend cannot be created, for example without a usable font. Callers test
// for this and skip the benchmark.
std::unique_ptr<HeadlessBackend> fontBackend() {
    HeadlessOptions options;
    options.width = 1080;
    options.height = 1920;
    options.text = HeadlessOptions::Text::Font;
    auto backend = HeadlessBackend::create(options);
    return backend ? std::move(backend).value() : nullptr;
}

// A run of one letter has no space in it, so a line break can only fall inside the word.
std::string oneWord(std::size_t bytes, char letter) {
    return std::string(bytes, letter);
}

// Repeats a 16-byte phrase until the size is reached, then trims to the exact length. One million
// bytes is 62,500 whole phrases; another size could end in the middle of one.
std::string words(std::size_t bytes, char letter) {
    const std::string word = std::string("answer option ") + letter + " ";
    std::string text;
    // The last append can overshoot by up to 15 bytes, so the extra room avoids a reallocation of
    // a very large string.
    text.reserve(bytes + word.size());
    while (text.size() < bytes) {
        text += word;
    }
    text.resize(bytes);
    return text;
}

// Calls the text engine directly, with no scene or drawing, so the result is the cost of line
// breaking alone. The line count is kept from the last pass to show how far the text was split.
void wrap(benchmark::State& state, const std::string& text) {
    auto backend = fontBackend();
    if (backend == nullptr) {
        state.SkipWithError("no font");
        return;
    }
    std::size_t lines = 0;
    for (auto _ : state) {
        lines = backend->text().layout(text, kFontPx, kPageWidth).lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_WrapOneWord1MB(benchmark::State& state) {
    wrap(state, oneWord(1000000, 'x'));
}
void BM_WrapWords1MB(benchmark::State& state) {
    wrap(state, words(1000000, 'x'));
}

// A page holding one label of the text, drawn as the question page draws it.
void page(benchmark::State& state, std::string (*make)(std::size_t, char), std::size_t bytes) {
    auto backend = fontBackend();
    if (backend == nullptr) {
        state.SkipWithError("no font");
        return;
    }
    // The scene holds a pointer to the backend's text engine, so the backend is declared first and
    // outlives it.
    platform::Scene scene(&backend->text());
    scene.setScreen(backend->screenSize(), backend->density());
    platform::Element* root = scene.addRoot(std::make_unique<platform::Element>("Page"));
    platform::RectTransform& t = root->editTransform();
    // Equal horizontal anchors fix the width at 980, while vertical anchors of 0 and 1 stretch the
    // element to the full height of its parent.
    t.anchorMin = {0.0f, 0.0f};
    t.anchorMax = {0.0f, 1.0f};
    t.sizeDelta = {kPageWidth, 0.0f};
    platform::Label& label = root->add<platform::Label>();
    label.setFontSize(kFontPx);
    platform::SceneRenderer renderer;
    // Two texts of equal length that differ in one letter: alternating them makes each setText a
    // real change with the same amount of work. Both are built before the loop, so their
    // construction is not timed.
    const std::string texts[2] = {make(bytes, 'x'), make(bytes, 'y')};
    int turn = 0;
    for (auto _ : state) {
        label.setText(texts[turn]);
        turn = 1 - turn;
        // Layout has to come before rendering, which draws from the positions and lines it
        // computes.
        platform::LayoutPass::run(scene);
        renderer.render(scene, backend->painter(), {1, 1, 1, 1});
        // Reading a pixel back makes the drawn result part of the measured work.
        benchmark::DoNotOptimize(backend->pixelAt(0, 0));
    }
    state.counters["lines"] = label.lineCount();
}

void BM_PageOneWord1MB(benchmark::State& state) {
    page(state, oneWord, 1000000);
}
void BM_PageWords1MB(benchmark::State& state) {
    page(state, words, 1000000);
}
// Both alternating texts are held at once, so the strings in page alone take 100 MB.
void BM_PageExplanation50MB(benchmark::State& state) {
    page(state, words, 50000000);
}

}  // namespace

BENCHMARK(BM_WrapOneWord1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrapWords1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageOneWord1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageWords1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageExplanation50MB)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
