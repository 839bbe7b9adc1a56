#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Backend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// A decoded picture; its textures are made on first use by each renderer. A renderer is
// represented by a token that its painter owns: once the token is gone, the renderer has freed
// the texture itself. A picture that keeps its file's bytes (smaller than its pixels) frees its
// decoded pixels once a texture holds them, and decodes them again only for a texture it has not
// made yet (a new size, a new renderer).
class SdlPicture : public Picture {
public:
    using RendererToken = std::shared_ptr<SDL_Renderer*>;

    // Null, and a log line, when the file cannot be read as a picture or its header gives a
    // size beyond PictureHeader's bounds (checked before any pixel is decoded).
    static std::shared_ptr<SdlPicture> load(const std::filesystem::path& file);
    // Takes ownership of surface; encoded, when not empty, is the file the surface was decoded
    // from.
    explicit SdlPicture(SDL_Surface* surface, std::string encoded = {});
    ~SdlPicture() override;
    SdlPicture(const SdlPicture&) = delete;
    SdlPicture& operator=(const SdlPicture&) = delete;

    int width() const override;
    int height() const override;
    // Whether the decoded pixels are held now (for tests of what a picture keeps).
    bool holdsPixels() const { return surface_ != nullptr; }
    // Whether any pixel can be see-through: a colour key, a palette, or an alpha channel with a
    // pixel that is not fully opaque.
    bool hasAlpha() const { return hasAlpha_; }

    SDL_Texture* textureFor(const RendererToken& renderer) const;
    // A texture of exactly width x height pixels, scaled once from the picture and kept while
    // the picture lives (one size per renderer, the last asked for), so that a draw at that
    // size copies pixels instead of scaling them again. Null when this picture cannot be scaled
    // ahead (a colour key) or the size is beyond maxPixels; the caller then
    // draws textureFor() scaled.
    SDL_Texture* scaledFor(const RendererToken& renderer, int width, int height,
                           long long maxPixels) const;

private:
    struct Made {
        std::weak_ptr<SDL_Renderer*> renderer;
        SDL_Texture* texture = nullptr;
        bool tried = false;  // texture made, or its failure logged
        SDL_Texture* scaled = nullptr;
        int scaledWidth = 0;
        int scaledHeight = 0;
    };

    Made& madeFor(const RendererToken& renderer) const;
    // Null for a null surface (a failed stretch).
    static SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface);
    // The picture stretched to width x height; null on failure.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> stretched(SDL_Surface* source, int width,
                                                                   int height) const;
    // The decoded pixels, decoded again from the file's bytes when they were freed; null (and a
    // log line) when that fails.
    SDL_Surface* pixels() const;
    // Frees the decoded pixels when the file's bytes can give them back.
    void releasePixels() const;

    mutable SDL_Surface* surface_;
    std::string encoded_;
    int width_;
    int height_;
    bool colorKey_;
    bool hasAlpha_;
    mutable std::vector<Made> textures_;
};

}  // namespace platform
