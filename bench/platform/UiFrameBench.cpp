// Layout and rendering of a long scroll list (767 rows of three labels and a toggle, about 5000
// elements) at 1080 x 1920, measured with the fixed-metric text engine and a painter that draws
// nothing: when everything changed, when only positions changed, when nothing changed, and a
// frame of the runtime with a drag of the list in progress.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/FixedMetricText.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using namespace platform;

constexpr int kRows = 767;

// Accepts the drawing calls and produces no pixels, so a timed render measures the walk through
// the scene and not the filling of pixels.
class NullPainter : public Painter {
public:
    void beginFrame(Color) override {}
    void fillRect(const Rect&, Color) override { ++calls; }
    void drawPicture(const Picture&, const Rect&, Color, float) override { ++calls; }
    void drawText(const TextDraw&, const Rect&) override { ++calls; }
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    bool saveScreenshot(const std::filesystem::path&) override { return false; }
    long calls = 0;
};

// A backend with no window, input or pictures. Its clock is simulated, so results do not depend on
// how fast the machine runs the frames.
class BenchBackend : public Backend {
public:
    Vec2 screenSize() const override { return {1080.0f, 1920.0f}; }
    float density() const override { return 420.0f; }
    void pollEvents(std::vector<InputEvent>&) override {}
    Painter& painter() override { return painter_; }
    TextEngine& text() override { return text_; }
    std::shared_ptr<Picture> loadPicture(const std::filesystem::path&) override { return {}; }
    bool openUrl(const std::string&) override { return false; }
    // Time moves by 1/60 s for each endFrameTiming call and stands still in between: after 60
    // calls it reads 1.0, however long they really took.
    double now() const override { return static_cast<double>(ticks_) / 60.0; }
    void endFrameTiming() override { ++ticks_; }

private:
    NullPainter painter_;
    FixedMetricText text_;
    long ticks_ = 0;
};

// Creates an element, places it and hands its ownership to the parent. The returned pointer does
// not own it and is valid while the parent keeps the child. Where the two anchors are equal, size
// is the element's own extent; where they differ, it is added to the stretched extent.
Element* child(Element& parent, std::string name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
    auto e = std::make_unique<Element>(std::move(name));
    RectTransform& t = e->editTransform();
    t.anchorMin = anchorMin;
    t.anchorMax = anchorMax;
    t.sizeDelta = size;
    return parent.appendChild(std::move(e));
}

// Root > scroll view > viewport > content (vertical group + size fitter) > 767 rows.
Element* buildList(Scene& scene) {
    Element* root = scene.addRoot(std::make_unique<Element>("Root"));
    RectTransform& rt = root->editTransform();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    Element* scroll = child(*root, "List", {0, 0}, {1, 1}, {0, 0});
    scroll->add<Image>().setColor({0.9f, 0.9f, 0.9f, 1});
    auto& view = scroll->add<ScrollView>();
    Element* viewport = child(*scroll, "Viewport", {0, 0}, {1, 1}, {0, 0});
    Element* content = child(*viewport, "Content", {0, 1}, {1, 1}, {0, 0});
    // With anchors and pivot on the top edge, the content grows downwards when the size fitter
    // gives it a new height, and its first row stays at the top.
    content->editTransform().pivot = {0.5f, 1.0f};
    auto& group = content->add<VerticalLayoutGroup>();
    // With rows of 180 units, these settings add up to 767 * 180 + 766 * 10 + 40 = 145,760 units
    // of content, far more than one screen, so most rows lie outside the viewport.
    group.setSpacing(10);
    group.setPadding({20, 20, 20, 20});
    content->add<ContentSizeFitter>();
    view.setViewport(viewport);
    view.setContent(content);
    for (int i = 0; i < kRows; ++i) {
        Element* row = child(*content, "Row" + std::to_string(i), {0, 1}, {0, 1}, {0, 180});
        row->add<Image>();
        const std::string n = std::to_string(i + 1);
        // The title takes the upper half of the row and the detail the lower half. The -200 makes
        // both 200 units narrower than the row, against a score column of 180.
        child(*row, "Title", {0, 0.5f}, {1, 1}, {-200, 0})->add<Label>("Exam " + n);
        child(*row, "Detail", {0, 0}, {1, 0.5f}, {-200, 0})
            ->add<Label>("Question 12 of 175, 3 marked, last opened today");
        child(*row, "Score", {1, 0}, {1, 1}, {180, 0})->add<Label>(n + "%");
        Element* box = child(*row, "Toggle", {1, 0.5f}, {1, 0.5f}, {80, 80});
        box->add<Image>();
        // Stretched over the 80-unit box and reduced by 10, the mark measures 70 by 70.
        Element* mark = child(*box, "Checkmark", {0, 0}, {1, 1}, {-10, -10});
        mark->add<Image>().setColor({0, 0.6f, 0, 1});
        box->add<Toggle>().setCheckMark(mark);
    }
    return content;
}

// Counts the element itself and everything below it. For buildList that is 4 containers plus 767
// rows of 6 elements, 4606 in total.
std::size_t countElements(const Element& e) {
    std::size_t n = 1;
    for (const auto& c : e.children()) {
        n += countElements(*c);
    }
    return n;
}

void BM_LayoutAndRenderEverythingChanged(benchmark::State& state) {
    FixedMetricText text;
    Scene scene(&text);
    scene.setScreen({1080, 1920}, 420);
    buildList(scene);
    NullPainter painter;
    SceneRenderer renderer;
    bool odd = false;
    for (auto _ : state) {
        // A new canvas scale: every rectangle and every label's lines are computed again.
        odd = !odd;
        // The size switches between two values that differ by one unit, so no pass finds the
        // screen size it was given the time before.
        scene.setScreen(odd ? Vec2{1081, 1921} : Vec2{1080, 1920}, 420);
        LayoutPass::run(scene);
        renderer.render(scene, painter, {});
    }
    state.counters["elements"] = static_cast<double>(countElements(*scene.roots().front()));
    state.counters["drawn"] = static_cast<double>(renderer.drawnLastFrame());
}
BENCHMARK(BM_LayoutAndRenderEverythingChanged)->Unit(benchmark::kMillisecond);

// Changing the spacing moves the rows but leaves texts and widths alone, so this shows what a
// relayout costs when the labels' lines need not change.
void BM_RelayoutAfterSpacingChange(benchmark::State& state) {
    FixedMetricText text;
    Scene scene(&text);
    scene.setScreen({1080, 1920}, 420);
    Element* content = buildList(scene);
    auto* group = content->get<VerticalLayoutGroup>();
    NullPainter painter;
    SceneRenderer renderer;
    // The first full layout is done here, outside the timing, so the loop starts from a scene that
    // is already laid out.
    LayoutPass::run(scene);
    for (auto _ : state) {
        // The list starts with a spacing of 10, so the first pass sets 60, the next 61, then 60
        // again. Setting the same value twice might not count as a change.
        group->setSpacing(group->spacing() == 60.0f ? 61.0f : 60.0f);
        LayoutPass::run(scene);
        renderer.render(scene, painter, {});
    }
}
BENCHMARK(BM_RelayoutAfterSpacingChange)->Unit(benchmark::kMillisecond);

// Layout runs once before the loop and nothing changes afterwards, so the time is that of the
// renderer's walk alone.
void BM_RenderOnly(benchmark::State& state) {
    FixedMetricText text;
    Scene scene(&text);
    scene.setScreen({1080, 1920}, 420);
    buildList(scene);
    LayoutPass::run(scene);
    NullPainter painter;
    SceneRenderer renderer;
    for (auto _ : state) {
        renderer.render(scene, painter, {});
    }
}
BENCHMARK(BM_RenderOnly)->Unit(benchmark::kMicrosecond);

void BM_FindActiveByName(benchmark::State& state) {
    FixedMetricText text;
    Scene scene(&text);
    // No layout pass is needed here, because the lookup goes by names in the tree and not by
    // positions. The tag search below is prepared in the same way.
    buildList(scene);
    for (auto _ : state) {
        // Row numbers run from 0 to 766, so this is the last row of the list.
        benchmark::DoNotOptimize(scene.findActive("Row766"));  // a unique name: the index
    }
}
BENCHMARK(BM_FindActiveByName)->Unit(benchmark::kMicrosecond);

void BM_FindActiveByTagWalk(benchmark::State& state) {
    FixedMetricText text;
    Scene scene(&text);
    buildList(scene);
    for (auto _ : state) {
        // buildList sets no tags, so the search finds no match that could end it early.
        benchmark::DoNotOptimize(scene.findActiveWithTag("none"));  // a walk of every element
    }
}
BENCHMARK(BM_FindActiveByTagWalk)->Unit(benchmark::kMicrosecond);

// A whole runtime around the list. The runtime is built from the backend and the registry, so both
// are declared before it and destroyed after it.
struct RuntimeWithList {
    RuntimeWithList() : runtime(backend, ResourceStore(EXAM_CONTENT_DIR), registry) {
        buildList(runtime.scene());
        // One frame is run here so that the first layout and drawing of the list are over before a
        // benchmark starts its loop.
        runtime.runFrame();
    }
    // Queues an event for pointer 0 and returns. A later runFrame has to deliver it.
    void pointer(PointerPhase phase, Vec2 at) {
        InputEvent e;
        e.pointer = {phase, 0, at};
        runtime.inject(e);
    }

    BenchBackend backend;
    BehaviourRegistry registry;
    Runtime runtime;
};

void BM_FrameNothingChanged(benchmark::State& state) {
    RuntimeWithList app;
    // The count is taken after the fixture's own first frame, so the counter shows just the frames
    // drawn inside the loop. It reveals whether idle frames were skipped or rendered.
    const std::size_t before = app.runtime.framesRendered();
    for (auto _ : state) {
        app.runtime.runFrame();
    }
    state.counters["rendered"] = static_cast<double>(app.runtime.framesRendered() - before);
}
BENCHMARK(BM_FrameNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_FrameWithDragInProgress(benchmark::State& state) {
    RuntimeWithList app;
    // The press and a first move of 60 units are handled before timing, so the loop measures a
    // drag already under way and not its start.
    app.pointer(PointerPhase::Down, {540, 960});
    app.pointer(PointerPhase::Move, {540, 900});
    app.runtime.runFrame();
    float y = 900;
    float step = -3;
    for (auto _ : state) {
        y += step;
        // The pointer turns round just past each limit. Going down from 900 it reaches 297, the
        // step becomes +3 and the next position is 300, back in range; at the upper end it turns
        // at 1503.
        if (y < 300 || y > 1500) {
            step = -step;
        }
        app.pointer(PointerPhase::Move, {540, y});
        app.runtime.runFrame();
    }
    // Reports 1 if the drag was still active at the end. A 0 would mean that the times belong to
    // ordinary frames.
    state.counters["dragging"] = app.runtime.events().dragging() ? 1 : 0;
}
BENCHMARK(BM_FrameWithDragInProgress)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
