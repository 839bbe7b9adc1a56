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
        if (!made.renderer.expired()) {
            SDL_DestroyTexture(made.texture);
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

SDL_Texture* SdlPicture::textureFor(const RendererToken& renderer) const {
    std::erase_if(textures_, [](const Made& made) { return made.renderer.expired(); });
    for (const Made& made : textures_) {
        if (made.renderer.lock() == renderer) {
            return made.texture;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(*renderer, surface_);
    if (texture != nullptr) {
        // Pictures are drawn scaled (diagrams to the page width); nearest pixels look blocky.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    if (texture == nullptr) {
        // Remembered as made, so that the failure is logged once, not every frame.
        Log::warn(std::string("Cannot make a texture of a picture: ") + SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    textures_.push_back(Made{renderer, texture});
    return texture;
}

}  // namespace platform
