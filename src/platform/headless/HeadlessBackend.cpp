#include "platform/headless/HeadlessBackend.h"

#include <SDL.h>

#include <algorithm>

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

}  // namespace

Result<std::unique_ptr<HeadlessBackend>> HeadlessBackend::create(const HeadlessOptions& options) {
    if (options.width <= 0 || options.height <= 0 || options.width > kMaxSide ||
        options.height > kMaxSide) {
        return Error{"screen size out of range: " + std::to_string(options.width) + "x" +
                     std::to_string(options.height)};
    }
    if (!(options.frameSeconds > 0.0) || !(options.density > 0.0f)) {
        return Error{"frame time and density must be positive"};
    }
    std::unique_ptr<HeadlessBackend> backend(new HeadlessBackend(options));
    if (Status status = backend->setUp(); !status) {
        return Error{status.message()};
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

void HeadlessBackend::pollEvents(std::vector<InputEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

Painter& HeadlessBackend::painter() {
    return *painter_;
}

std::shared_ptr<Picture> HeadlessBackend::loadPicture(const std::filesystem::path& file) {
    return SdlPicture::load(file);
}

bool HeadlessBackend::openUrl(const std::string& url) {
    Log::info("Open URL " + url);
    return true;
}

double HeadlessBackend::now() const {
    return static_cast<double>(frames_) * options_.frameSeconds;
}

void HeadlessBackend::endFrameTiming() {
    ++frames_;
}

void HeadlessBackend::inject(const InputEvent& event) {
    pending_.push_back(event);
}

Color HeadlessBackend::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    SDL_RenderFlush(renderer_);
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    std::uint32_t value = 0;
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
