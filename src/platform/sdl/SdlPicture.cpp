#include "platform/sdl/SdlPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/io/Log.h"
#include "platform/io/PictureHeader.h"
#include "platform/io/PosixFiles.h"

namespace platform {
namespace {

// A file larger than this is decoded from the file and its bytes are not kept.
constexpr std::uintmax_t kMaxKeptBytes = 64U * 1024U * 1024U;

SDL_Surface* decode(const std::string& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return stream == nullptr ? nullptr : IMG_Load_RW(stream, 1);
}

}  // namespace

std::shared_ptr<SdlPicture> SdlPicture::load(const std::filesystem::path& file) {
    if (const auto size = PictureHeader::checked(file); !size) {
        Log::warn("Picture " + file.string() + " not loaded: " + size.error().message);
        return nullptr;
    }
    std::string bytes;
    bool read = false;
    if (const auto fileBytes = PosixFiles::fileSize(file);
        fileBytes && *fileBytes <= kMaxKeptBytes) {
        if (auto whole = PosixFiles::readWholeFile(file)) {
            bytes = std::move(*whole);
            read = true;
        }
    }
    SDL_Surface* surface = read ? decode(bytes) : IMG_Load(file.string().c_str());
    if (surface == nullptr) {
        Log::warn("Cannot load picture " + file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    // The file's bytes are kept only when they take less room than the pixels they give.
    const auto pixelBytes =
        static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
    if (bytes.size() >= pixelBytes) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return std::make_shared<SdlPicture>(surface, std::move(bytes));
}

namespace {

// Whether an alpha channel holds any pixel that is not fully opaque. Renderers such as
// rsvg-convert write one even for an opaque drawing, which is then drawn without blending.
bool anyTranslucentPixel(SDL_Surface* surface) {
    const SDL_PixelFormat& format = *surface->format;
    if (format.BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) {
        return true;
    }
    bool translucent = false;
    const auto* rows = static_cast<const Uint8*>(surface->pixels);
    for (int y = 0; y < surface->h && !translucent; ++y) {
        const Uint8* row = rows + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
            if ((pixel & format.Amask) != format.Amask) {
                translucent = true;
                break;
            }
        }
    }
    SDL_UnlockSurface(surface);
    return translucent;
}

bool seeThrough(SDL_Surface* surface) {
    if (surface->format->palette != nullptr || SDL_HasColorKey(surface) == SDL_TRUE) {
        return true;
    }
    return SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && anyTranslucentPixel(surface);
}

bool rendererTakes(SDL_Renderer* renderer, Uint32 format) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return false;
    }
    return std::find(info.texture_formats, info.texture_formats + info.num_texture_formats,
                     format) != info.texture_formats + info.num_texture_formats;
}

// A picture of 24 bits a pixel (an RGB PNG or a JPEG) made into a 32-bit texture a strip of rows
// at a time. SDL_CreateTextureFromSurface would first convert the whole picture: for a moment a
// large photo would be held three times (its pixels, the converted copy and the texture). Null
// when the picture is of another kind or this fails: the caller then lets SDL convert it.
SDL_Texture* uploadInStrips(SDL_Renderer* renderer, SDL_Surface* surface) {
    constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGB888;
    constexpr int kStripBytes = 64 * 1024;
    if (surface->format->BytesPerPixel != 3 || SDL_HasColorKey(surface) == SDL_TRUE ||
        surface->w <= 0 || surface->h <= 0 || !rendererTakes(renderer, kFormat)) {
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_STATIC, surface->w, surface->h);
    if (texture == nullptr || SDL_LockSurface(surface) != 0) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        return nullptr;
    }
    const int pitch = surface->w * 4;
    const int rows = std::max(1, kStripBytes / pitch);
    std::vector<Uint8> strip(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(rows));
    const auto* source = static_cast<const Uint8*>(surface->pixels);
    bool ok = true;
    for (int y = 0; y < surface->h && ok; y += rows) {
        const int n = std::min(rows, surface->h - y);
        const SDL_Rect part{0, y, surface->w, n};
        ok = SDL_ConvertPixels(surface->w, n, surface->format->format,
                               source + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                               surface->pitch, kFormat, strip.data(), pitch) == 0 &&
             SDL_UpdateTexture(texture, &part, strip.data(), pitch) == 0;
    }
    SDL_UnlockSurface(surface);
    if (!ok) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

}  // namespace

SdlPicture::SdlPicture(SDL_Surface* surface, std::string encoded)
    : surface_(surface),
      encoded_(std::move(encoded)),
      width_(surface->w),
      height_(surface->h),
      colorKey_(SDL_HasColorKey(surface) == SDL_TRUE),
      hasAlpha_(seeThrough(surface)) {}

SdlPicture::~SdlPicture() {
    for (const Made& made : textures_) {
        if (made.renderer.expired()) {
            continue;
        }
        for (SDL_Texture* texture : {made.texture, made.scaled}) {
            if (texture != nullptr) {
                SDL_DestroyTexture(texture);
            }
        }
    }
    SDL_FreeSurface(surface_);
}

int SdlPicture::width() const {
    return width_;
}

int SdlPicture::height() const {
    return height_;
}

SDL_Surface* SdlPicture::pixels() const {
    if (surface_ != nullptr || encoded_.empty()) {
        return surface_;
    }
    SDL_Surface* again = decode(encoded_);
    if (again != nullptr && (again->w != width_ || again->h != height_)) {
        SDL_FreeSurface(again);
        again = nullptr;
    }
    if (again == nullptr) {
        Log::warn(std::string("Cannot decode a picture again: ") + IMG_GetError());
    }
    surface_ = again;
    return surface_;
}

void SdlPicture::releasePixels() const {
    if (!encoded_.empty() && surface_ != nullptr) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

SdlPicture::Made& SdlPicture::madeFor(const RendererToken& renderer) const {
    std::erase_if(textures_, [](const Made& made) { return made.renderer.expired(); });
    for (Made& made : textures_) {
        if (made.renderer.lock() == renderer) {
            return made;
        }
    }
    textures_.push_back(Made{renderer});
    return textures_.back();
}

SDL_Texture* SdlPicture::makeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = uploadInStrips(renderer, surface);
    if (texture == nullptr) {
        texture = SDL_CreateTextureFromSurface(renderer, surface);
    }
    if (texture == nullptr) {
        Log::warn(std::string("Cannot make a texture of a picture: ") + SDL_GetError());
        return nullptr;
    }
    // Pictures are drawn scaled (diagrams to the page width); nearest pixels look blocky.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* SdlPicture::textureFor(const RendererToken& renderer) const {
    Made& made = madeFor(renderer);
    if (!made.tried) {
        // Remembered as tried, so that a failure is logged once, not every frame.
        made.tried = true;
        made.texture = makeTexture(*renderer, pixels());
        if (made.texture != nullptr) {
            releasePixels();
        }
    }
    return made.texture;
}

// Linear stretching takes 32 bits a pixel: a picture of 24 bits (an RGB PNG) or a palette is
// widened for the while.
std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> SdlPicture::stretched(SDL_Surface* source,
                                                                           int width,
                                                                           int height) const {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> none(nullptr, SDL_FreeSurface);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> wide(nullptr, SDL_FreeSurface);
    if (source == nullptr) {
        return none;
    }
    if (source->format->BytesPerPixel != 4 || source->format->palette != nullptr) {
        wide.reset(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
        source = wide.get();
        if (source == nullptr) {
            return none;
        }
    }
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> scaled(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format),
        SDL_FreeSurface);
    if (scaled == nullptr || SDL_SoftStretchLinear(source, nullptr, scaled.get(), nullptr) != 0) {
        return none;
    }
    return scaled;
}

SDL_Texture* SdlPicture::scaledFor(const RendererToken& renderer, int width, int height,
                                   long long maxPixels) const {
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > maxPixels ||
        colorKey_) {
        return nullptr;
    }
    Made& made = madeFor(renderer);
    if (made.scaledWidth == width && made.scaledHeight == height) {
        return made.scaled;  // null when it failed: not tried again for this size
    }
    if (made.scaled != nullptr) {
        SDL_DestroyTexture(made.scaled);  // the size before: one scaled copy at a time
    }
    made.scaled = makeTexture(*renderer, stretched(pixels(), width, height).get());
    made.scaledWidth = width;
    made.scaledHeight = height;
    if (made.scaled != nullptr) {
        releasePixels();
    }
    return made.scaled;
}

}  // namespace platform
