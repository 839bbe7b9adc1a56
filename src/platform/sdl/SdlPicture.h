#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/render/Backend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// A decoded picture; its textures are made on first use by each renderer. A renderer is
// represented by a token that its painter owns: once the token is gone, the renderer has freed
// the texture itself.
class SdlPicture : public Picture {
public:
    using RendererToken = std::shared_ptr<SDL_Renderer*>;

    // Null, and a log line, when the file cannot be read as a picture or its header gives a
    // size beyond PictureHeader's bounds (checked before any pixel is decoded).
    static std::shared_ptr<SdlPicture> load(const std::filesystem::path& file);
    explicit SdlPicture(SDL_Surface* surface);  // takes ownership
    ~SdlPicture() override;
    SdlPicture(const SdlPicture&) = delete;
    SdlPicture& operator=(const SdlPicture&) = delete;

    int width() const override;
    int height() const override;
    // Whether any pixel can be see-through: a colour key, a palette, or an alpha channel with a
    // pixel that is not fully opaque.
    bool hasAlpha() const { return hasAlpha_; }

    SDL_Texture* textureFor(const RendererToken& renderer) const;

private:
    struct Made {
        std::weak_ptr<SDL_Renderer*> renderer;
        SDL_Texture* texture = nullptr;
    };

    SDL_Surface* surface_;
    bool hasAlpha_;
    mutable std::vector<Made> textures_;
};

}  // namespace platform
