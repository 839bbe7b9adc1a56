#include "platform/sdl/SdlPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/io/Log.h"
#include "platform/io/PictureHeader.h"

namespace platform {

std::shared_ptr<SdlPicture> SdlPicture::load(const std::filesystem::path& file) {
    if (const auto size = PictureHeader::checked(file); !size) {
        Log::warn("Picture " + file.string() + " not loaded: " + size.error().message);
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    if (surface == nullptr) {
        Log::warn("Cannot load picture " + file.string() + ": " + IMG_GetError());
        return nullptr;
    }
    return std::make_shared<SdlPicture>(surface);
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

}  // namespace

SdlPicture::SdlPicture(SDL_Surface* surface) : surface_(surface), hasAlpha_(seeThrough(surface)) {}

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
    return surface_->w;
}

int SdlPicture::height() const {
    return surface_->h;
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
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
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
        made.texture = makeTexture(*renderer, surface_);
    }
    return made.texture;
}

// Linear stretching takes 32 bits a pixel: a picture of 24 bits (an RGB PNG) or a palette is
// widened for the while.
std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> SdlPicture::stretched(int width,
                                                                           int height) const {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> none(nullptr, SDL_FreeSurface);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> wide(nullptr, SDL_FreeSurface);
    SDL_Surface* source = surface_;
    if (source->format->BytesPerPixel != 4 || source->format->palette != nullptr) {
        wide.reset(SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0));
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
        SDL_HasColorKey(surface_) == SDL_TRUE) {
        return nullptr;
    }
    Made& made = madeFor(renderer);
    if (made.scaledWidth == width && made.scaledHeight == height) {
        return made.scaled;  // null when it failed: not tried again for this size
    }
    if (made.scaled != nullptr) {
        SDL_DestroyTexture(made.scaled);  // the size before: one scaled copy at a time
    }
    made.scaled = makeTexture(*renderer, stretched(width, height).get());
    made.scaledWidth = width;
    made.scaledHeight = height;
    return made.scaled;
}

}  // namespace platform
