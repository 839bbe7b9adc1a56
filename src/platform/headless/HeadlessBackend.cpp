/*
 * Runs the platform without a window: frames are painted by SDL's software renderer into a memory
 * surface, and time is counted in frames instead of read from a clock. create() checks the options
 * and builds the surface, renderer, text and painter in that order, and the destructor releases
 * them in reverse. Input comes from inject(), resize() and, if asked for, process signals, and
 * leaves through pollEvents(). pixelAt() reads the painted result back.
 */
#include "platform/headless/HeadlessBackend.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <csignal>

#include "platform/io/Log.h"
#include "platform/render/FixedMetricText.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/GlyphBoxDrawer.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlPicture.h"
#include "platform/sdl/SdlText.h"

namespace platform {
namespace {

constexpr int kMaxSide = 8192;  // 256 MB of pixels at most

// A signal handler gets no context pointer, so the flag is global; volatile sig_atomic_t is a type
// that a handler may write.
volatile std::sig_atomic_t quitSignalled = 0;

void onQuitSignal(int) {
    quitSignalled = 1;
}

// The handlers are set for the whole process. With no flags set, a blocking call that a signal
// interrupts may fail with EINTR instead of being restarted.
void quitOnSignals() {
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT}) {
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace

Result<std::unique_ptr<HeadlessBackend>> HeadlessBackend::create(const HeadlessOptions& options) {
    if (options.width <= 0 || options.height <= 0 || options.width > kMaxSide ||
        options.height > kMaxSide) {
        return Error{"screen size out of range: " + std::to_string(options.width) + "x" +
                     std::to_string(options.height)};
    }
    // Written as "not greater than zero" so that NaN is refused as well.
    if (!(options.frameSeconds > 0.0) || !(options.density > 0.0f)) {
        return Error{"frame time and density must be positive"};
    }
    std::unique_ptr<HeadlessBackend> backend(new HeadlessBackend(options));
    // On failure the unique_ptr destroys the half-built backend, and the destructor frees what had
    // been made.
    if (Status status = backend->setUp(); !status) {
        return Error{status.message()};
    }
    // Done last, so that a failed create() leaves the process's signal handling as it was.
    if (options.quitOnSignals) {
        quitOnSignals();
    }
    return backend;
}

HeadlessBackend::HeadlessBackend(const HeadlessOptions& options) : options_(options) {}

Status HeadlessBackend::setUp() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr) {
        return Error{std::string("cannot make the offscreen surface: ") + SDL_GetError()};
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ == nullptr) {
        return Error{std::string("cannot make the software renderer: ") + SDL_GetError()};
    }
    // Points at the drawer without owning it. SdlText is both engine and drawer, so its address is
    // taken before the move empties sdlText; the fixed-metric engine needs a separate drawer, kept
    // in ownedDrawer_.
    TextDrawer* drawer = nullptr;
    if (options_.text == HeadlessOptions::Text::Font) {
        const auto file = FontLocator::find(options_.fontFile);
        std::unique_ptr<SdlText> sdlText =
            file ? SdlText::open(*file, SdlText::cacheBytesFor(options_.width, options_.height))
                 : nullptr;
        if (sdlText == nullptr) {
            return Error{"no UI font (DejaVuSans.ttf) found; name one with --font FILE"};
        }
        drawer = sdlText.get();
        textEngine_ = std::move(sdlText);
    } else {
        textEngine_ = std::make_unique<FixedMetricText>();
        ownedDrawer_ = std::make_unique<GlyphBoxDrawer>();
        drawer = ownedDrawer_.get();
    }
    painter_ = std::make_unique<SdlPainter>(renderer_, *drawer, SdlPainter::Target::Renderer);
    return Status::success();
}

HeadlessBackend::~HeadlessBackend() {
    // The painter uses the drawer and the renderer, and the renderer draws into the surface, so
    // each goes before what it depends on.
    painter_.reset();
    textEngine_.reset();
    ownedDrawer_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

Vec2 HeadlessBackend::screenSize() const {
    return {static_cast<float>(options_.width), static_cast<float>(options_.height)};
}

// Appends to `out` without clearing it: queued events in the order they came, then a quit. Several
// signals between two polls make a single quit, because the flag is one value and is reset here.
void HeadlessBackend::pollEvents(std::vector<InputEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
    if (options_.quitOnSignals && quitSignalled != 0) {
        quitSignalled = 0;
        InputEvent quit;
        quit.kind = InputEvent::Kind::Quit;
        out.push_back(quit);
    }
}

namespace {

// Takes a frame's drawing and makes nothing of it.
class BlankPainter : public Painter {
public:
    void beginFrame(Color) override {}
    void fillRect(const Rect&, Color) override {}
    void drawPicture(const Picture&, const Rect&, Color, float) override {}
    void drawText(const TextDraw&, const Rect&) override {}
    void pushClip(const Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    bool saveScreenshot(const std::filesystem::path&) override { return false; }
};

}  // namespace

// With painting off, one blank painter is made on first use and kept. With it on, resize()
// replaces the painter, so a reference from here must not be held across a resize.
Painter& HeadlessBackend::painter() {
    if (!options_.paint) {
        if (!blank_) {
            blank_ = std::make_unique<BlankPainter>();
        }
        return *blank_;
    }
    return *painter_;
}

std::shared_ptr<Picture> HeadlessBackend::loadPicture(const std::filesystem::path& file) {
    return SdlPicture::load(file, painter_ ? painter_->token() : SdlPicture::RendererToken());
}

// Nothing is opened; the link is logged and reported as opened, so callers follow their success
// path.
bool HeadlessBackend::openUrl(const std::string& url) {
    Log::info("Open URL " + url);
    return true;
}

// Multiplied from the frame count rather than summed, so rounding errors do not build up: 50
// frames of 0.02 s give 1 s. Time stands still until endFrameTiming() is called.
double HeadlessBackend::now() const {
    return static_cast<double>(frames_) * options_.frameSeconds;
}

void HeadlessBackend::endFrameTiming() {
    ++frames_;
}

TextDrawer& HeadlessBackend::drawer() {
    if (ownedDrawer_) {
        return *ownedDrawer_;
    }
    // Without an owned drawer setUp() chose the font engine, so the cast to SdlText holds.
    return static_cast<SdlText&>(*textEngine_);
}

Status HeadlessBackend::resize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        return Error{"screen size out of range: " + std::to_string(width) + "x" +
                     std::to_string(height)};
    }
    // The new surface and renderer are complete before a member changes, so a failed resize leaves
    // the old screen working.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (renderer == nullptr) {
        // SDL accepts null here, which covers the case where the surface itself was not made.
        SDL_FreeSurface(surface);
        return Error{std::string("cannot make the offscreen surface: ") + SDL_GetError()};
    }
    // The new painter moves the text drawer to the new renderer before the old one goes.
    painter_ = std::make_unique<SdlPainter>(renderer, drawer(), SdlPainter::Target::Renderer);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = surface;
    options_.width = width;
    options_.height = height;
    // Queued like injected input, so the app learns of the new size at its next pollEvents().
    InputEvent event;
    event.kind = InputEvent::Kind::Resize;
    pending_.push_back(event);
    return Status::success();
}

void HeadlessBackend::inject(const InputEvent& event) {
    pending_.push_back(event);
}

// Points outside the surface give transparent black instead of reading beyond its memory.
Color HeadlessBackend::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    // SDL may hold drawing commands back in a batch; without the flush the surface could still
    // show older pixels.
    SDL_RenderFlush(renderer_);
    // Rows are stepped by pitch, their length in bytes, because a row may be padded beyond width *
    // 4.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    std::uint32_t value = 0;
    // Copies the four bytes of one ARGB8888 pixel, the format both surfaces are made with, without
    // casting the byte pointer to a wider type.
    SDL_memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

}  // namespace platform
