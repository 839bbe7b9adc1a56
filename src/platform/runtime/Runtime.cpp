/*
 * Runs the program a frame at a time and changes one screen for the next. runFrame takes in time
 * and input, passes them to overlays, focus, scene and behaviours, resumes steps, then lays out
 * and draws. A new screen is built as a detached element tree, at once or in slices over several
 * frames. One built at once waits in pendingScreen_ for safePoint, which is called between
 * callbacks, so that a behaviour or handler does not lose its own element while it runs. Called
 * code may add or remove behaviours and overlays, so the loops that allow for it work from a count
 * or a copy taken beforehand.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/io/JsonText.h"
#include "platform/io/Log.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/LayoutPass.h"

namespace platform {
namespace {

constexpr float kParseShare = 0.1f;
constexpr float kBuildShare = 0.8f;

// Passes every call on with named colours resolved in the theme shown, and endFrame only when
// asked (overlays draw into the frame before it is presented).
class ThemedPainter : public Painter {
public:
    // Both references must outlive the painter; render makes one on the stack for each frame it
    // draws.
    ThemedPainter(Painter& to, const Palette& palette, bool presents)
        : to_(to), palette_(palette), presents_(presents) {}
    void beginFrame(Color clear) override { to_.beginFrame(palette_.resolve(clear)); }
    void beginCoveredFrame(Color clear) override { to_.beginCoveredFrame(palette_.resolve(clear)); }
    void fillRect(const Rect& rect, Color color) override {
        to_.fillRect(rect, palette_.resolve(color));
    }
    void drawPicture(const Picture& picture, const Rect& rect, Color tint,
                     float rotationDeg) override {
        to_.drawPicture(picture, rect, palette_.resolve(tint), rotationDeg);
    }
    void drawText(const TextDraw& text, const Rect& box) override {
        TextDraw resolved = text;
        resolved.color = palette_.resolve(text.color);
        to_.drawText(resolved, box);
    }
    void pushClip(const Rect& rect) override { to_.pushClip(rect); }
    void popClip() override { to_.popClip(); }
    void endFrame() override {
        if (presents_) {
            to_.endFrame();
        }
    }
    bool saveScreenshot(const std::filesystem::path& pngFile) override {
        return to_.saveScreenshot(pngFile);
    }

private:
    Painter& to_;
    const Palette& palette_;
    bool presents_;
};

}  // namespace

Runtime::Runtime(Backend& backend, ResourceStore resources, const BehaviourRegistry& registry)
    : backend_(backend),
      resources_(std::move(resources)),
      registry_(registry),
      scene_(&backend.text()) {
    scene_.setHost(this);
    scene_.setScreen(backend.screenSize(), backend.density());
    steps_.setAfterEach([this] { safePoint(); });
    // The first frame's delta counts from here, not from the zero of the backend's clock.
    time_ = backend.now();
    if (const std::optional<std::string> theme = resources_.theme()) {
        if (const Status loaded = palette_.load(*theme); !loaded) {
            Log::error(loaded.message() + "; the layouts' colour names are drawn black");
        }
    }
}

// The elements are destroyed by hand while every member still exists, because code that runs as
// they go may call back into the runtime. The roots are copied first, since destroying one may
// change the scene's own list.
Runtime::~Runtime() {
    pendingScreen_.reset();
    asyncLoads_.clear();
    std::vector<Element*> roots;
    for (const auto& root : scene_.roots()) {
        roots.push_back(root.get());
    }
    for (Element* root : roots) {
        root->destroy();
    }
    scene_.freeDestroyed();
    steps_.clear();
}

void Runtime::runFrame() {
    ++frame_;
    const double now = backend_.now();
    deltaSeconds_ = now - time_;
    deltaTime_ = static_cast<float>(deltaSeconds_);
    time_ = now;
    steps_.beginFrame(frame_, time_);
    // While this is set, loadScreen leaves its new screen to the next safePoint of the frame
    // instead of showing it at once.
    frameRunning_ = true;
    updateOverlays();
    readInput();
    routeInput();
    runBehaviours(false);
    advanceAsyncLoads();
    steps_.resumeDue();
    runBehaviours(true);
    // A screen asked for by now is swapped in before layout and drawing, so this same frame
    // already shows it.
    safePoint();
    LayoutPass::run(scene_);
    render();
    steps_.resumeEndOfFrame();
    safePoint();
    // Destroyed elements are freed only here, after the last steps and the last screen switch, so
    // that pointers taken earlier in the frame do not dangle. The behaviour list closes its holes
    // now too, when no loop is counting over it.
    scene_.freeDestroyed();
    compactBehaviours();
    frameRunning_ = false;
    backend_.endFrameTiming();
}

// How long no new frame is needed: 0 while input, a redraw, a layout, a load or a free is waiting,
// else the time to the earliest wake-up. With a step due at 12.5, a behaviour at 12.2 and the
// clock at 12.0 the answer is 0.2; a time already past gives 0.
double Runtime::idleSeconds() const {
    if (!injected_.empty() || scene_.changed() || scene_.layoutDirty() || pendingScreen_ ||
        !asyncLoads_.empty() || scene_.hasPendingFrees() || overlaysNeedRender()) {
        return 0.0;
    }
    double due = steps_.nextDue();
    for (const FrameOverlay* overlay : overlays_) {
        due = std::min(due, overlay->nextDue());
    }
    for (const Behaviour* b : behaviours_) {
        if (b != nullptr) {
            due = std::min(due, b->started_ ? b->wakeAt(time_) : time_);  // start: now
        }
    }
    return std::max(0.0, due - backend_.now());
}

void Runtime::readInput() {
    input_.beginFrame();
    frameEvents_.clear();
    backend_.pollEvents(frameEvents_);
    frameEvents_.insert(frameEvents_.end(), injected_.begin(), injected_.end());
    injected_.clear();
    // A new size is taken up before any pointer is offered, even when no Resize event came with
    // it, so that overlays judge the pointers by the current metrics.
    if (backend_.screenSize() != scene_.screenPixels()) {
        scene_.setScreen(backend_.screenSize(), backend_.density());
    }
    syncOverlayMetrics();
    // A pointer event that an overlay takes is dropped from the list here, so neither input_ nor
    // routeInput sees it.
    std::erase_if(frameEvents_, [this](const InputEvent& event) {
        return event.kind == InputEvent::Kind::Pointer && offerToOverlays(event.pointer);
    });
    for (const InputEvent& event : frameEvents_) {
        switch (event.kind) {
            case InputEvent::Kind::Pointer:
                input_.pointer(event.pointer);
                break;
            case InputEvent::Kind::Key:
                break;  // routed with the pointers: focus takes its own keys first
            case InputEvent::Kind::Resize:
                scene_.setScreen(backend_.screenSize(), backend_.density());
                syncOverlayMetrics();
                break;
            case InputEvent::Kind::Quit:
            case InputEvent::Kind::Terminating:
                requestQuit();
                break;
            case InputEvent::Kind::Background:
                enterBackground();
                break;
            case InputEvent::Kind::Wheel:
                break;  // routed with the pointers
        }
    }
}

template <class F>
void Runtime::tellBehaviours(F&& call) {
    // The count is fixed first, so a behaviour enlisted by one of these calls is not told. Going
    // by index also stays valid when the vector grows, where an iterator would not.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Behaviour* b = behaviours_[i]; b && b->started_ && b->enabled()) {
            call(*b);
        }
    }
}

void Runtime::requestQuit() {
    if (quit_) {
        return;
    }
    // Set before the hooks run, so that a hook which asks to quit again returns at once and the
    // hooks are told a single time.
    quit_ = true;
    tellBehaviours([](Behaviour& b) { b.onApplicationQuit(); });
}

void Runtime::enterBackground() {
    tellBehaviours([](Behaviour& b) { b.onApplicationPause(true); });
}

// The overlay is held by address, so it must be removed before it is destroyed. It gets its
// metrics here because syncOverlayMetrics speaks only when they change. Adding it twice has no
// effect.
void Runtime::addOverlay(FrameOverlay& overlay) {
    if (std::find(overlays_.begin(), overlays_.end(), &overlay) != overlays_.end()) {
        return;
    }
    overlays_.push_back(&overlay);
    overlay.setScreenMetrics(scene_.screenPixels(), scene_.density());
}

void Runtime::removeOverlay(FrameOverlay& overlay) {
    std::erase(overlays_, &overlay);
    // The presses it held are forgotten as well, or offerToOverlays would send their moves to an
    // overlay that has left.
    std::erase_if(pointerOwners_, [&](const auto& owner) { return owner.second == &overlay; });
}

const char* Runtime::overlayAt(Vec2 point) const {
    // The list is drawn from first to last, so the last one added lies on top and is asked first.
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) {
        if (const char* owner = (*it)->pressOwnerAt(point)) {
            return owner;
        }
    }
    return nullptr;
}

void Runtime::updateOverlays() {
    const std::vector<FrameOverlay*> overlays = overlays_;  // a handler may remove one
    for (FrameOverlay* overlay : overlays) {
        // The copy may name an overlay that an earlier one has just removed, so each is looked up
        // in the live list before it is used.
        if (std::find(overlays_.begin(), overlays_.end(), overlay) != overlays_.end()) {
            overlay->update(time_);
            safePoint();
        }
    }
}

void Runtime::syncOverlayMetrics() {
    if (overlayScreen_ == scene_.screenPixels() && overlayDensity_ == scene_.density()) {
        return;
    }
    overlayScreen_ = scene_.screenPixels();
    overlayDensity_ = scene_.density();
    for (FrameOverlay* overlay : overlays_) {
        overlay->setScreenMetrics(overlayScreen_, overlayDensity_);
    }
}

// A press goes to the top-most overlay that takes it, else to the scene; the pointer's moves
// and release follow the press, so no gesture is split between an overlay and the scene.
bool Runtime::offerToOverlays(const PointerEvent& event) {
    // A press is remembered by pointer id, with null standing for the scene. If pointer 1 went
    // down on an overlay and pointer 2 on the scene, the moves of 1 go to that overlay wherever
    // they lead, and those of 2 pass all overlays by.
    if (event.phase != PointerPhase::Down) {
        const auto owner = pointerOwners_.find(event.id);
        if (owner != pointerOwners_.end()) {
            FrameOverlay* overlay = owner->second;
            if (event.phase == PointerPhase::Up) {
                pointerOwners_.erase(owner);
            }
            if (overlay == nullptr) {
                return false;
            }
            overlay->handlePointer(event);
            return true;
        }
    }
    // Presses get here, and also moves with no press on record, such as those of a hovering mouse.
    // The latter are offered in the same order but claim nothing.
    for (auto it = overlays_.rbegin(); it != overlays_.rend(); ++it) {
        if ((*it)->handlePointer(event)) {
            if (event.phase == PointerPhase::Down) {
                pointerOwners_[event.id] = *it;
            }
            return true;
        }
    }
    if (event.phase == PointerPhase::Down) {
        pointerOwners_[event.id] = nullptr;
    }
    return false;
}

bool Runtime::overlaysNeedRender() const {
    return std::any_of(overlays_.begin(), overlays_.end(),
                       [](const FrameOverlay* overlay) { return overlay->needsRender(); });
}

void Runtime::renderOverlays(Painter& painter) {
    for (FrameOverlay* overlay : overlays_) {
        overlay->render(painter, backend_.text(), scene_.screenPixels(), scene_.density());
    }
}

// In the order they came, so that a tap and a key of one frame act as typed.
void Runtime::routeInput() {
    for (const InputEvent& event : frameEvents_) {
        if (event.kind == InputEvent::Kind::Pointer) {
            LayoutPass::run(scene_);  // hit tests see the current rectangles
            if (event.pointer.phase == PointerPhase::Down) {
                focus_.pointerPressed();
            }
            events_.handle(scene_, event.pointer);
            safePoint();
        } else if (event.kind == InputEvent::Kind::Key) {
            LayoutPass::run(scene_);
            // A key that the focus uses is kept from input_, so that behaviours polling the input
            // do not act on it a second time.
            if (!focus_.key(scene_, event.key)) {
                input_.key(event.key);
            }
            safePoint();
        } else if (event.kind == InputEvent::Kind::Wheel &&
                   overlayAt(event.pointer.position) == nullptr) {
            // Reached only where no overlay claims the point, so the wheel over an overlay does
            // not scroll the scene beneath it.
            LayoutPass::run(scene_);
            EventSystem::wheel(scene_, event.pointer.position, event.wheel);
        }
    }
}

// The first pass of a frame starts new behaviours, all of them before any update, and then
// updates; the second only calls afterUpdate. One enlisted during a pass lies beyond the count and
// is started in the next frame. One delisted leaves a null that is skipped, so the indices hold.
void Runtime::runBehaviours(bool after) {
    const std::size_t count = behaviours_.size();
    if (!after) {
        for (std::size_t i = 0; i < count; ++i) {
            if (Behaviour* b = behaviours_[i]; b && !b->started_) {
                b->started_ = true;
                b->start();
                safePoint();
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (Behaviour* b = behaviours_[i]; b && b->started_) {
            after ? b->afterUpdate(deltaTime_) : b->update(deltaTime_);
            safePoint();
        }
    }
}

void Runtime::enlist(Behaviour& behaviour) {
    behaviour.slot_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
}

// Leaves a hole instead of closing the gap, since a loop may be counting over the list. The slot
// is checked against the address, so a second call does nothing.
void Runtime::delist(Behaviour& behaviour) {
    if (behaviour.slot_ < behaviours_.size() && behaviours_[behaviour.slot_] == &behaviour) {
        behaviours_[behaviour.slot_] = nullptr;
        behavioursHaveHoles_ = true;
    }
}

void Runtime::compactBehaviours() {
    if (!behavioursHaveHoles_) {
        return;
    }
    // With A, B and C in slots 0 to 2 and B delisted, the list A, null, C becomes A, C, and C is
    // renumbered from 2 to 1. Without the new number its own delist would miss it.
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        behaviours_[i]->slot_ = i;
    }
    behavioursHaveHoles_ = false;
}

void Runtime::setThemeChoice(ThemeChoice choice) {
    themeChoice_ = choice;
    followTheme();
}

// Colours are resolved as they are drawn, so a switch needs a redraw but no rebuilt elements.
// render calls this every frame, which lets ThemeChoice::System follow the platform's setting
// while the program runs.
void Runtime::followTheme() {
    const bool dark = themeChoice_ == ThemeChoice::Dark ||
                      (themeChoice_ == ThemeChoice::System && backend_.prefersDarkColours());
    const Theme shown = dark ? Theme::Dark : Theme::Light;
    if (palette_.theme() != shown) {
        palette_.setTheme(shown);
        scene_.markChanged();
    }
}

Color Runtime::color(std::string_view name, Color fallback) const {
    return palette_.resolve(Palette::named(name, fallback));
}

void Runtime::render() {
    followTheme();
    // A press or the focus ring changes what is drawn without touching the scene.
    const SceneRenderer::States states{events_.shownPress(), focus_.ring()};
    if (states != renderer_.states()) {
        renderer_.setStates(states);
        scene_.markChanged();
    }
    // Returning here leaves the scene marked as changed, so what changed while rendering was held
    // is drawn once the hold ends.
    if (time_ < renderHeldUntil_ || (!scene_.changed() && !overlaysNeedRender())) {
        return;
    }
    if (overlays_.empty()) {
        ThemedPainter themed(backend_.painter(), palette_, true);
        renderer_.render(scene_, themed, clear_, &palette_);
    } else {
        ThemedPainter held(backend_.painter(), palette_, false);
        renderer_.render(scene_, held, clear_, &palette_);
        renderOverlays(held);
        // Called on the backend's own painter, because the themed one swallows endFrame, whether
        // it comes from the scene or an overlay.
        backend_.painter().endFrame();
    }
    scene_.clearChanged();
    ++framesRendered_;
}

// The showing_ test keeps a load asked for in the middle of a switch from starting a second switch
// inside the first; it waits until the first is complete.
void Runtime::safePoint() {
    if (pendingScreen_ && !showing_) {
        // Moved out first, so that the member is empty and can take a new request while showScreen
        // runs.
        std::unique_ptr<Element> root = std::move(pendingScreen_);
        showScreen(std::move(root), std::exchange(pendingScreenName_, {}));
    }
}

// The picture function holds this runtime, so a build must not outlive it. strictColours keeps its
// default, so an unknown colour name does not refuse the file.
LayoutContext Runtime::layoutContext() {
    return {&registry_, [this](std::string_view name) { return picture(name); }, &palette_};
}

// Parses a file once and then answers from documents_. A failure is returned without being logged
// or cached, so the next call reads the file again.
Result<std::shared_ptr<const nlohmann::json>> Runtime::document(const std::string& folder,
                                                                std::string_view name) {
    // The folder is part of the key, so a screen and a layout of one name, as in "screens/start"
    // and "layouts/start", stay apart.
    const std::string key = folder + "/" + std::string(name);
    if (const auto it = documents_.find(key); it != documents_.end()) {
        return it->second;
    }
    const std::string file = key + ".json";
    const std::optional<std::string> text =
        folder == "screens" ? resources_.screen(name) : resources_.layout(name);
    if (!text) {
        return Error{file + ": not found"};
    }
    JsonText::Failure bad;
    std::optional<nlohmann::json> json = JsonText::parse(*text, bad);
    if (!json) {
        return Error{file + ": malformed JSON: " + bad.what};
    }
    // Shared with the builds made from it: dropping a document from the map does not pull it from
    // under a load that is still building in slices.
    auto parsed = std::make_shared<nlohmann::json>(std::move(*json));
    if (folder == "screens") {
        // A screen's document is large and read again only when that screen comes back: the
        // last one read is kept (a screen shown again and again), not every one.
        std::erase_if(documents_,
                      [](const auto& entry) { return entry.first.starts_with("screens/"); });
    }
    documents_[key] = parsed;
    return std::shared_ptr<const nlohmann::json>(parsed);
}

namespace {

// Asks for the largest count there is, so that buildSome runs to the end; finish resolves
// references and so needs the complete tree.
Result<std::unique_ptr<Element>> buildWhole(std::unique_ptr<LayoutBuild> build) {
    if (Status s = build->buildSome(std::numeric_limits<std::size_t>::max()); !s) {
        return Error{s.message()};
    }
    return build->finish();
}

}  // namespace

// Builds the screen now but shows it at a safe point: the next one within a frame, or at once
// between frames. A second load before that replaces the first, which is then never shown. If the
// load fails, the current screen stays.
Status Runtime::loadScreen(std::string_view name) {
    auto doc = document("screens", name);
    if (!doc) {
        Log::error(doc.error().message);
        return doc.error();
    }
    auto build =
        LayoutBuild::fromDocument("screens/" + std::string(name) + ".json", *doc, layoutContext());
    if (!build) {
        Log::error(build.error().message);
        return build.error();
    }
    auto root = buildWhole(std::move(*build));
    if (!root) {
        Log::error(root.error().message);
        return root.error();
    }
    pendingScreen_ = std::move(*root);
    pendingScreenName_ = std::string(name);
    if (!frameRunning_) {
        safePoint();
    }
    return {};
}

// Only queues the load; runFrame does the work, one load at a time in the order asked. The queue
// shares ownership, so a load goes on even if the caller drops its pointer.
std::shared_ptr<const ScreenLoad> Runtime::loadScreenAsync(std::string_view name) {
    auto load = std::make_shared<ScreenLoad>(std::string(name));
    asyncLoads_.push_back(load);
    return load;
}

// One stage of the oldest asynchronous load per frame: parse, a slice of elements, or start.
void Runtime::advanceAsyncLoads() {
    if (asyncLoads_.empty()) {
        return;
    }
    // Held by a pointer of its own, so that the load survives its removal from the queue.
    const std::shared_ptr<ScreenLoad> load = asyncLoads_.front();
    const auto fail = [&](const std::string& message) {
        Log::error(message);
        load->error_ = message;
        load->done_ = true;
        asyncLoads_.erase(asyncLoads_.begin());
    };
    // The load's own state tells the stage: no build yet, elements left to build, or all built.
    // Each stage but the last returns, which leaves the rest to later frames.
    if (!load->build_) {
        auto doc = document("screens", load->screen_);
        if (!doc) {
            return fail(doc.error().message);
        }
        auto build =
            LayoutBuild::fromDocument("screens/" + load->screen_ + ".json", *doc, layoutContext());
        if (!build) {
            return fail(build.error().message);
        }
        load->build_ = std::move(*build);
        load->progress_ = kParseShare;
        return;
    }
    LayoutBuild& build = *load->build_;
    if (!build.allBuilt()) {
        if (Status s = build.buildSome(kElementsPerSlice); !s) {
            return fail(s.message());
        }
        // With 30 of 40 elements built this is 0.1 + 0.8 * 0.75 = 0.7. The maximum with 1 avoids a
        // division by zero.
        load->progress_ =
            kParseShare + kBuildShare * static_cast<float>(build.built()) /
                              static_cast<float>(std::max<std::size_t>(1, build.total()));
        return;
    }
    auto root = build.finish();
    if (!root) {
        return fail(root.error().message);
    }
    asyncLoads_.erase(asyncLoads_.begin());
    load->build_.reset();
    // Shown directly, without pendingScreen_, because runFrame calls this between the behaviours
    // and the steps, when neither has code running. The load is marked done afterwards, so steps
    // resumed later in the frame find the new screen in place.
    showScreen(std::move(*root), load->screen_);
    load->progress_ = 1.0f;
    load->done_ = true;
}

void Runtime::showScreen(std::unique_ptr<Element> root, std::string name) {
    showing_ = true;
    releaseRender();
    // Gathered before any is destroyed, because destroying a root may change the list being
    // walked.
    std::vector<Element*> leaving;
    for (const auto& r : scene_.roots()) {
        if (!r->survivesScreenLoads()) {
            leaving.push_back(r.get());
        }
    }
    for (Element* e : leaving) {
        e->destroy();
    }
    // Changed between the two halves of the switch: code run by destroy still reads the old name,
    // code run by addRoot the new one.
    screenName_ = std::move(name);
    RectTransform& canvas = root->editTransform();  // a screen's root is the whole canvas
    // Anchors on opposite corners with no size difference stretch the root over the canvas,
    // whatever rectangle its file gave it.
    canvas.anchorMin = {0.0f, 0.0f};
    canvas.anchorMax = {1.0f, 1.0f};
    canvas.anchoredPosition = {0.0f, 0.0f};
    canvas.sizeDelta = {0.0f, 0.0f};
    scene_.addRoot(std::move(root));
    showing_ = false;
    if (!frameRunning_) {
        safePoint();  // a load that the new screen's hooks asked for
    }
}

// The mark alone would not do: showScreen tests only roots, so a marked child would go down with
// its unmarked parent.
void Runtime::keepAcrossScreens(Element& element) {
    element.setSurvivesScreenLoads(true);
    scene_.promoteToRoot(element);
}

// Makes a new tree on each call from the cached document. The caller owns it, and it is not in the
// scene until attached. Errors are returned unlogged, for the caller to report.
Result<std::unique_ptr<Element>> Runtime::buildLayout(std::string_view name) {
    auto doc = document("layouts", name);
    if (!doc) {
        return doc.error();
    }
    auto build =
        LayoutBuild::fromDocument("layouts/" + std::string(name) + ".json", *doc, layoutContext());
    if (!build) {
        return build.error();
    }
    return buildWhole(std::move(*build));
}

Element* Runtime::instantiate(const Template& from, Element& parent) {
    // A live element wins over a layout name when the template has both, and its clone skips the
    // file altogether.
    if (const Element* source = from.element.get()) {
        return parent.appendChild(source->clone());
    }
    if (from.layout.empty()) {
        Log::warn("A template with neither a layout nor an element was used");
        return nullptr;
    }
    auto built = buildLayout(from.layout);
    if (!built) {
        Log::error(built.error().message);
        return nullptr;
    }
    return parent.appendChild(std::move(*built));
}

// The cache does not keep a picture alive: it hands out one that is still in use and loads it
// again once the last user has let go. A name that failed is remembered and returns null without
// another try, so its warning is logged once.
std::shared_ptr<Picture> Runtime::picture(std::string_view name) {
    if (const auto it = pictures_.find(name); it != pictures_.end()) {
        if (it->second.missing) {
            return nullptr;
        }
        if (std::shared_ptr<Picture> held = it->second.picture.lock()) {
            return held;
        }
    }
    std::shared_ptr<Picture> loaded;
    if (const auto file = resources_.pictureFor(name, scene_.canvasScale())) {
        loaded = backend_.loadPicture(file->path);
        if (!loaded) {
            Log::warn("Picture could not be loaded: " + std::string(name));
        } else {
            loaded->setPixelRatio(file->ratio);
        }
    } else if (ResourceStore::isSafeName(name)) {
        Log::warn("Picture missing: " + std::string(name));
    }
    // Replaces the entry of a picture that has expired, where a plain insert would keep the old
    // one.
    pictures_.insert_or_assign(std::string(name), CachedPicture{loaded, loaded == nullptr});
    return loaded;
}

}  // namespace platform
