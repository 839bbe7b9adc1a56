#include "platform/sdl/SdlPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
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

SdlPicture::SdlPicture(SDL_Surface* surface)
    : surface_(surface),
      hasAlpha_(SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || surface->format->palette ||
                SDL_HasColorKey(surface) == SDL_TRUE) {}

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
