/*
 * Opens an SDL window with its renderer, text engine and painter, and serves the app's frame loop
 * on top of them. create() builds the parts in a fixed order, SDL subsystems, window, renderer,
 * text, painter, and the destructor takes them down in reverse. While running, pollEvents() passes
 * queued SDL events through the input translator, and endFrameTiming() or waitForEvents() puts the
 * thread to sleep. Times come from SDL's performance counter, with start_ as the zero of now() and
 * lastFrame_ as the end of the previous frame.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/io/Log.h"
#include "platform/render/FixedMetricText.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/GlyphBoxDrawer.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlPicture.h"
#include "platform/sdl/SdlText.h"

namespace platform {
namespace {

// Both the answer when a display reports no usable dpi and the value that a 96 dpi desktop maps to
// in density().
constexpr float kUnknownDensity = 160.0f;
// A desktop display of 96 dpi shows one pixel per dp, as a browser does.
constexpr float kDesktopDpi = 96.0f;
constexpr double kFrameSeconds = 1.0 / 60.0;

// A variable that is set but empty counts as not set.
bool envSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// With high-DPI allowed, the drawable can have more pixels than the window has coordinates, so
// pollEvents() passes both sizes on for scaling.
Uint32 windowFlags() {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    flags |= SDL_WINDOW_FULLSCREEN;  // phones: the whole screen, portrait
#endif
    return flags;
}

// A window taller or wider than the desktop's usable area is shrunk to it, keeping its shape.
std::pair<int, int> fitToDisplay(int width, int height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return {width, height};
    }
    // The 1.0 keeps a window that fits from growing; 0.95 leaves a margin. For 540 x 960 on a
    // usable 1366 x 728, the height decides: 0.95 * 728 / 960 is about 0.72, giving 389 x 691.
    const double scale = std::min({1.0, 0.95 * usable.w / width, 0.95 * usable.h / height});
    return {std::max(1, static_cast<int>(width * scale)),
            std::max(1, static_cast<int>(height * scale))};
}

}  // namespace

bool SdlBackend::displayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    return envSet("DISPLAY") || envSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

bool SdlBackend::showError(const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "exam-app", text.c_str(), window_) == 0;
}

Result<std::unique_ptr<SdlBackend>> SdlBackend::create(const SdlWindowOptions& options) {
    if (!displayAvailable()) {
        return Error{"no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"};
    }
    // The hints go before the initialisation so that they hold from the start. This one stops SDL
    // from making finger events out of mouse events, which would report one click twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
    // The back button then arrives as a key event instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Error{std::string("no display: ") + SDL_GetError()};
    }
    const auto [width, height] = fitToDisplay(options.width, options.height);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, windowFlags());
    if (window == nullptr) {
        // The message is copied before the clean-up, whose own SDL calls could replace the text
        // SDL_GetError() returns.
        Error error{std::string("cannot open a window: ") + SDL_GetError()};
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return error;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (options.vsync) {
        flags |= SDL_RENDERER_PRESENTVSYNC;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    // The software fallback asks for no vsync, so there endFrameTiming() alone holds the frame
    // rate.
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        Error error{std::string("cannot make a renderer: ") + SDL_GetError()};
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return error;
    }
    // From here the backend owns the window and the renderer, and its destructor frees them. The
    // constructor is private, out of reach of std::make_unique.
    std::unique_ptr<SdlBackend> backend(new SdlBackend(window, renderer));
    backend->setUpText(options);
    backend->densityOverride_ = options.density;
    return backend;
}

// Members are initialised in the order of their declaration, so start_ must stay declared before
// lastFrame_, which copies it.
SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window),
      renderer_(renderer),
      start_(SDL_GetPerformanceCounter()),
      lastFrame_(start_) {}

// Chooses the text engine and drawer, then makes the painter, which needs a drawer to refer to.
// painter_ is null until this has run. textDrawer_ owns nothing: it points at the engine itself
// when that is an SdlText, otherwise at ownedDrawer_.
void SdlBackend::setUpText(const SdlWindowOptions& options) {
    std::vector<std::filesystem::path> extra;
    if (!options.contentDir.empty()) {
        extra.push_back(options.contentDir / "fonts");
    }
    const auto fontFile = FontLocator::find(options.fontFile, extra);
    int width = 0;
    int height = 0;
    // The size in pixels, not window coordinates, since the text cache is sized by the screen's
    // pixels.
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    std::unique_ptr<SdlText> sdlText =
        fontFile ? SdlText::open(*fontFile, SdlText::cacheBytesFor(width, height)) : nullptr;
    if (sdlText != nullptr) {
        // Taken before the move, which leaves sdlText null; the object itself stays at the same
        // address.
        textDrawer_ = sdlText.get();
        textEngine_ = std::move(sdlText);
    } else {
        Log::error(
            "No UI font found (DejaVuSans.ttf); text is drawn as boxes. Name one with "
            "--font FILE.");
        textEngine_ = std::make_unique<FixedMetricText>();
        ownedDrawer_ = std::make_unique<GlyphBoxDrawer>();
        textDrawer_ = ownedDrawer_.get();
    }
    painter_ =
        std::make_unique<SdlPainter>(renderer_, *textDrawer_, SdlPainter::Target::FrameTexture);
}

SdlBackend::~SdlBackend() {
    // The painter goes first because it refers to the text drawer and the renderer.
    painter_.reset();
    textEngine_.reset();  // the text textures go before their renderer
    ownedDrawer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 SdlBackend::screenSize() const {
    return painter_->outputSize();
}

// Takes window coordinates, whereas screenSize() answers in pixels, so the two can differ on a
// high-DPI screen.
bool SdlBackend::resizeScreen(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    return true;
}

float SdlBackend::density() const {
    if (densityOverride_ > 0.0f) {
        return densityOverride_;
    }
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Written as a negation so that a NaN dpi is refused along with zero and negative ones.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0.0f)) {
        return kUnknownDensity;
    }
    // Scales so that 96 dpi gives 160 and 192 dpi gives 320.
    return kUnknownDensity * dpi / kDesktopDpi;
}

void SdlBackend::pollEvents(std::vector<InputEvent>& out) {
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Read once per call, so the whole batch of events is mapped with the same scale.
    const SdlInput::Metrics metrics{{static_cast<float>(ww), static_cast<float>(wh)},
                                    painter_->outputSize()};
    SDL_Event event;
    // Several expose events in one batch lead to a single repeat of the last frame, after the
    // queue is drained.
    bool exposed = false;
    while (SDL_PollEvent(&event) != 0) {
        input_.translate(event, metrics, out);
        exposed = exposed ||
                  (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED);
    }
    if (exposed) {
        // The runtime draws only frames that changed; an uncovered window needs the last one.
        painter_->presentAgain();
    }
}

Painter& SdlBackend::painter() {
    return *painter_;
}

std::shared_ptr<Picture> SdlBackend::loadPicture(const std::filesystem::path& file) {
    return SdlPicture::load(file, painter_ ? painter_->token() : SdlPicture::RendererToken());
}

bool SdlBackend::isOpenableUrl(std::string_view url) {
    // The first colon ends the scheme: "tel:112" passes, while "a/b:c" fails at the slash and ":x"
    // has no scheme at all.
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 ||
        std::isalpha(static_cast<unsigned char>(url[0])) == 0) {
        return false;
    }
    for (std::size_t i = 0; i < colon; ++i) {
        // The character functions are undefined for negative values, which a plain char can hold
        // for bytes above 0x7F.
        const auto c = static_cast<unsigned char>(url[i]);
        if (std::isalnum(c) == 0 && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return std::none_of(url.begin(), url.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7F;
    });
}

bool SdlBackend::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) {
        Log::warn("Cannot open URL " + url + ": not a URL");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warn("Cannot open URL " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

double SdlBackend::now() const {
    // The counters are subtracted as integers before the conversion, so a large counter value
    // costs no precision.
    return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// SDL_WaitEventTimeout leaves the event in the queue for the next frame's poll.
void SdlBackend::waitForEvents(double seconds) {
    // Zero, negative and NaN waits all return at once.
    if (!(seconds > 0.0)) {
        return;
    }
    // An hour is 3,600,000 ms, which fits an int; a huge or infinite wait would not.
    constexpr double kLongestSleep = 3600.0;
    // Rounded up so that a wait of 0.0004 s becomes 1 ms; rounded down it would be 0, and a loop
    // waiting for that moment would spin.
    const double ms = std::ceil(std::min(seconds, kLongestSleep) * 1000.0);
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
}

void SdlBackend::endFrameTiming() {
    // Without vsync (or where it is not honoured) frames are held to about 60 per second.
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double elapsed =
        static_cast<double>(SDL_GetPerformanceCounter() - lastFrame_) / frequency;
    if (elapsed < kFrameSeconds) {
        // The remainder is cut to whole milliseconds: after 10 ms of work, 6.67 ms are left and 6
        // are requested.
        SDL_Delay(static_cast<Uint32>((kFrameSeconds - elapsed) * 1000.0));
    }
    // Read again after the delay, so the sleep belongs to the frame just ended and is not counted
    // towards the next.
    lastFrame_ = SDL_GetPerformanceCounter();
}

}  // namespace platform
