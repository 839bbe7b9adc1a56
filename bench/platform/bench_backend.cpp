// Rendering through the headless backend (SDL's software renderer) at phone resolution, and the
// cost of starting up to the first frame against bare SDL with the same font.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/FontLocator.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutPass.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRenderer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using platform::Color;
using platform::HeadlessBackend;
using platform::HeadlessOptions;
using platform::Rect;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Divided by 4 to get the number of rows, so it should stay a multiple of 4: 5000 gives 1250 rows.
constexpr int kElements = 5000;

// Returns null when creation fails, so that callers can skip the benchmark with a message instead
// of measuring nothing.
std::unique_ptr<HeadlessBackend> makeBackend(HeadlessOptions::Text text) {
    HeadlessOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.text = text;
    auto backend = HeadlessBackend::create(options);
    return backend ? std::move(backend).value() : nullptr;
}

// A screen of 5000 elements: a list of 1250 rows, each a panel, a label, a toggle box and a
// picture or a translucent badge, clipped by its list like a scroll view. In a scroll list the
// rows run far below the screen and are culled by the clip; stacked, every row is drawn over
// the screen (about 30 times over), the worst case.
class Screen {
public:
    // The picture and all text layouts are prepared here, so render measures drawing without line
    // breaking. The backend is held by reference and must outlive the screen.
    Screen(HeadlessBackend& backend, bool stacked) : backend_(backend), stacked_(stacked) {
        picture_ = backend.loadPicture(std::string(EXAM_CONTENT_DIR) + "/images/Q3-1.png");
        for (int i = 0; i < kElements / 4; ++i) {
            // The number repeats every 50 rows, so the 1250 rows show 50 different texts.
            layouts_.push_back(
                backend.text().layout("Answer option number " + std::to_string(i % 50), 28, 700));
        }
    }

    // Draws one complete frame straight through the painter, with no scene or layout involved. The
    // clip is pushed and popped within the same frame, so the painter's clip stack is balanced at
    // the end.
    void render() {
        platform::Painter& p = backend_.painter();
        p.beginFrame({0.95f, 0.95f, 0.95f, 1.0f});
        const int rows = kElements / 4;
        // 1920 / 40 gives rows of 48 pixels, so 40 of them fill the screen.
        const float rowHeight = static_cast<float>(kHeight) / 40.0f;
        p.pushClip({0, 0, kWidth, kHeight});
        for (int i = 0; i < rows; ++i) {
            // Rows stack on the screen many times over, so every element is really drawn.
            const float y =
                stacked_ ? static_cast<float>(i % 40) * rowHeight
                         : static_cast<float>(kHeight) - static_cast<float>(i + 1) * rowHeight;
            // When stacked, row 40 returns to y = 0 and covers row 0, and 1250 rows make about 31
            // layers. In the list form row 0 lies at 1920 - 48 = 1872, row 39 at 0 and row 40 at
            // -48, outside the clip. The 4 pixels taken off the height leave a gap between rows.
            const Rect row{20, y, kWidth - 40, rowHeight - 4};
            p.fillRect(row, {1, 1, 1, 1});
            // The painter gets the address of a stored layout. This holds because layouts_ is not
            // changed after the constructor, so its elements do not move.
            p.drawText({&layouts_[static_cast<std::size_t>(i)],
                        28,
                        {0, 0, 0, 1},
                        platform::HAlign::Left,
                        platform::VAlign::Middle},
                       {90, y, 700, rowHeight});
            // The box is 48 - 20 = 28 pixels square.
            p.fillRect({30, y + 8, rowHeight - 20, rowHeight - 20}, {0.2f, 0.4f, 0.9f, 1});
            // Every fifth row draws the picture, 250 of the 1250. The others, or all rows if the
            // picture did not load, draw a half-transparent rectangle, which makes the renderer
            // blend.
            if (picture_ != nullptr && i % 5 == 0) {
                p.drawPicture(*picture_, {860, y, 160, rowHeight - 4}, {1, 1, 1, 1}, 0.0f);
            } else {
                p.fillRect({860, y, 160, rowHeight - 4}, {0.8f, 0.8f, 0.8f, 0.5f});
            }
        }
        p.popClip();
        p.endFrame();
    }

private:
    HeadlessBackend& backend_;
    bool stacked_;
    std::shared_ptr<platform::Picture> picture_;
    std::vector<platform::TextLayout> layouts_;
};

// Shared body of the three benchmarks below. They differ in the text engine and in whether the
// rows are stacked, so comparing two of them isolates one of those costs.
void renderScreen(benchmark::State& state, HeadlessOptions::Text text, bool stacked) {
    auto backend = makeBackend(text);
    if (backend == nullptr) {
        state.SkipWithError("no backend (font missing?)");
        return;
    }
    Screen screen(*backend, stacked);
    screen.render();  // warms the texture caches
    for (auto _ : state) {
        screen.render();
        // Reading a pixel back ties the measurement to finished drawing and keeps the frame's
        // result in use.
        benchmark::DoNotOptimize(backend->pixelAt(0, 0));
    }
    state.counters["elements"] = kElements;
}

void BM_RenderScrollList5000_Font(benchmark::State& state) {
    renderScreen(state, HeadlessOptions::Text::Font, false);
}
void BM_RenderStacked5000_Font(benchmark::State& state) {
    renderScreen(state, HeadlessOptions::Text::Font, true);
}
// The same stacked screen with the fixed-metric engine. Its difference from the font version shows
// what text from a real font costs.
void BM_RenderStacked5000_FixedMetric(benchmark::State& state) {
    renderScreen(state, HeadlessOptions::Text::FixedMetric, true);
}

platform::Element* child(platform::Element& parent, const std::string& name, Rect r) {
    auto e = std::make_unique<platform::Element>(name);
    platform::RectTransform& t = e->editTransform();
    t.anchorMin = {0.0f, 0.0f};
    t.anchorMax = {0.0f, 0.0f};
    t.pivot = {0.0f, 0.0f};
    t.anchoredPosition = {r.x, r.y};
    t.sizeDelta = {r.w, r.h};
    return parent.appendChild(std::move(e));
}

// Anchors at opposite corners with no size difference make the element exactly as large as its
// parent, whatever size that has.
void stretch(platform::Element& e) {
    platform::RectTransform& t = e.editTransform();
    t.anchorMin = {0.0f, 0.0f};
    t.anchorMax = {1.0f, 1.0f};
    t.sizeDelta = {0.0f, 0.0f};
}

// The same screen as a real scene: a scroll view whose content is a vertical layout group of
// 1250 rows of four elements, laid out by the layout pass and drawn by the scene renderer.
class SceneScreen {
public:
    // Builds the whole tree once. Layout and drawing wait until frame is called, so a screen that
    // was just constructed has no computed positions yet.
    explicit SceneScreen(HeadlessBackend& backend) : backend_(backend), scene_(&backend.text()) {
        scene_.setScreen(backend.screenSize(), backend.density());
        platform::Element* root = scene_.addRoot(std::make_unique<platform::Element>("Root"));
        stretch(*root);
        platform::Element* list = root->appendChild(std::make_unique<platform::Element>("List"));
        stretch(*list);
        list->add<platform::Image>().setColor({0.95f, 0.95f, 0.95f, 1.0f});
        platform::ScrollView& scroll = list->add<platform::ScrollView>();
        platform::Element* content = child(*list, "Content", {0, 0, 1080, 0});
        content->editTransform().anchorMin = {0.0f, 1.0f};
        content->editTransform().anchorMax = {1.0f, 1.0f};
        // The pivot lies on the top edge, so height added by the size fitter extends the list
        // downwards from its first row.
        content->editTransform().pivot = {0.0f, 1.0f};
        // Rows of 44 units with a spacing of 4 repeat every 48, the same pitch as the rows drawn
        // directly by Screen.
        content->add<platform::VerticalLayoutGroup>().setSpacing(4.0f);
        content->add<platform::ContentSizeFitter>();
        scroll.setContent(content);
        // Loaded once and handed to all 1250 rows. Screen draws it in one row out of five, so the
        // two screens are alike but not equal in picture work.
        auto picture = backend.loadPicture(std::string(EXAM_CONTENT_DIR) + "/images/Q3-1.png");
        for (int i = 0; i < kElements / 4; ++i) {
            platform::Element* row = child(*content, "Row", {0, 0, 1040, 44});
            row->add<platform::Image>();
            child(*row, "Label", {90, 0, 700, 44})
                ->add<platform::Label>("Answer option number " + std::to_string(i % 50));
            child(*row, "Toggle", {10, 8, 28, 28})
                ->add<platform::Image>()
                .setColor({0.2f, 0.4f, 0.9f, 1.0f});
            child(*row, "Picture", {860, 0, 160, 44})
                ->add<platform::Image>()
                .setPicture(picture, "Q3-1");
        }
    }

    // Runs layout and then drawing, the order the renderer depends on. With relayout set, the
    // scene is marked dirty first, so the pass has work to do although nothing in the tree has
    // changed.
    void frame(bool relayout) {
        if (relayout) {
            scene_.markLayoutDirty();
        }
        platform::LayoutPass::run(scene_);
        renderer_.render(scene_, backend_.painter(), {1, 1, 1, 1});  // presents too
    }
    // Number of elements drawn in the latest frame. Rows clipped away by the list can make it far
    // smaller than the number of elements in the scene.
    std::size_t drawn() const { return renderer_.drawnLastFrame(); }

private:
    HeadlessBackend& backend_;
    platform::Scene scene_;
    platform::SceneRenderer renderer_;
};

void renderScene(benchmark::State& state, bool relayout) {
    auto backend = makeBackend(HeadlessOptions::Text::Font);
    if (backend == nullptr) {
        state.SkipWithError("no backend (font missing?)");
        return;
    }
    SceneScreen screen(*backend);
    // This untimed frame does the first layout and fills the caches, so both variants start from a
    // prepared scene.
    screen.frame(false);
    for (auto _ : state) {
        screen.frame(relayout);
        benchmark::DoNotOptimize(backend->pixelAt(0, 0));
    }
    state.counters["drawn"] = static_cast<double>(screen.drawn());
}

// Drawing with no layout requested, the cost of a frame in which nothing has moved.
void BM_SceneRender5000(benchmark::State& state) {
    renderScene(state, false);
}
// The same frame with a forced layout. Subtracting the time of the benchmark above leaves roughly
// the cost of the layout.
void BM_SceneLayoutAndRender5000(benchmark::State& state) {
    renderScene(state, true);
}

// From nothing to a first frame with a line of text: backend, font, one frame.
void BM_ColdStartHeadless(benchmark::State& state) {
    for (auto _ : state) {
        // The backend is created inside the loop and destroyed at the end of each pass, so closing
        // it is part of the measured time. The SDL version below also releases its objects within
        // the loop.
        auto backend = makeBackend(HeadlessOptions::Text::Font);
        if (backend == nullptr) {
            state.SkipWithError("no font");
            return;
        }
        const auto layout = backend->text().layout("Start", 40, 0);
        platform::Painter& p = backend->painter();
        p.beginFrame({1, 1, 1, 1});
        p.drawText({&layout, 40, {0, 0, 0, 1}}, {0, 0, kWidth, kHeight});
        p.endFrame();
        benchmark::DoNotOptimize(backend->pixelAt(0, 0));
    }
}

// The same with SDL alone: surface, software renderer, font, one text texture, present.
void BM_ColdStartBareSdl(benchmark::State& state) {
    // Finding the font file and starting SDL_ttf happen once, outside the loop, so neither counts
    // towards the time per pass. Without a font the || stops before TTF_Init, and there is nothing
    // to shut down on that return.
    const auto font = platform::FontLocator::find({});
    if (!font || TTF_Init() != 0) {
        state.SkipWithError("no font");
        return;
    }
    for (auto _ : state) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        // The software renderer draws into the surface's own memory, so no window or video driver
        // is needed and the pixels can be read from the surface afterwards.
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        TTF_Font* f = TTF_OpenFont(font->string().c_str(), 40);
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
        // SDL_ttf renders the text to a surface in memory. It has to be turned into a texture
        // before the renderer can copy it, and its width and height give the target rectangle.
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, "Start", SDL_Color{0, 0, 0, 255});
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, glyphs);
        const SDL_Rect dst{0, 0, glyphs->w, glyphs->h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_RenderPresent(renderer);
        benchmark::DoNotOptimize(surface->pixels);
        // Released in dependency order: the texture belongs to the renderer, and the renderer
        // draws into the surface, so the surface goes last.
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(glyphs);
        TTF_CloseFont(f);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Balances the TTF_Init above, after the loop has closed its last font.
    TTF_Quit();
}

}  // namespace

// The registrations stand outside the anonymous namespace but in the same source file, so the
// functions above are still visible to them.
BENCHMARK(BM_RenderScrollList5000_Font)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderStacked5000_Font)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderStacked5000_FixedMetric)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneRender5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneLayoutAndRender5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdStartBareSdl)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
