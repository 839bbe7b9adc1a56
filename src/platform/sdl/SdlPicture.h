#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/Backend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// A picture and its textures, made on first use by each renderer. A renderer is represented by
// a token that its painter owns: once the token is gone, the renderer has freed the texture
// itself. A picture read from a file keeps the file's bytes, not its pixels: a texture of the
// picture's own size is decoded into a band of rows at a time, and only a scaled copy needs the
// whole picture decoded, for the while.
class SdlPicture : public Picture {
public:
    using RendererToken = std::shared_ptr<SDL_Renderer*>;

    // Null, and a log line, when the file cannot be read as a picture, its header gives a size
    // beyond PictureHeader's bounds (checked before any pixel is decoded) or its pixels do not
    // decode. With a renderer, the pixels are decoded straight into its texture.
    static std::shared_ptr<SdlPicture> load(const std::filesystem::path& file,
                                            const RendererToken& renderer = {});
    // Takes ownership of surface, which it holds for its life.
    explicit SdlPicture(SDL_Surface* surface);
    SdlPicture(std::string name, std::string encoded, int width, int height);
    ~SdlPicture() override;
    SdlPicture(const SdlPicture&) = delete;
    SdlPicture& operator=(const SdlPicture&) = delete;

    int width() const override;
    int height() const override;
    // Whether any pixel can be see-through: a colour key, a palette, or an alpha channel with a
    // pixel that is not fully opaque. Known once the pixels have been decoded (they are, for
    // this, if need be).
    bool hasAlpha() const;
    // Whether the whole picture's pixels are held (for tests of what a picture keeps).
    bool holdsPixels() const { return surface_ != nullptr; }

    SDL_Texture* textureFor(const RendererToken& renderer) const;
    // A texture of exactly width x height pixels, scaled once from the picture and kept while
    // the picture lives (one size per renderer, the last asked for), so that a draw at that
    // size copies pixels instead of scaling them again; the texture of the picture's own size
    // is then let go, as the file's bytes can give it again. Null when this picture cannot be
    // scaled ahead (a colour key) or the size is beyond maxPixels; the caller then draws
    // textureFor() scaled.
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
    using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

    Made& madeFor(const RendererToken& renderer) const;
    // Null for a null surface (a failed stretch).
    static SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface);
    // The file's pixels decoded into a new texture of the picture's size; null (logged once)
    // when they do not decode.
    SDL_Texture* decodeIntoTexture(SDL_Renderer* renderer) const;
    // The file's pixels as a whole 32-bit surface; null (logged once) when they do not decode.
    SurfacePtr decodeWhole() const;
    // The file's pixels handed to sink a band of rows at a time, noting whether any is
    // translucent; false (logged once) when they do not decode or are of another size than the
    // header's.
    bool decodeBands(const std::function<bool(int, int, const std::uint32_t*)>& sink) const;
    // The picture stretched to width x height; null on failure.
    static SurfacePtr stretched(SDL_Surface* source, int width, int height);
    void noteDecodeFailure(const std::string& why) const;

    std::string name_;
    std::string encoded_;
    SDL_Surface* surface_ = nullptr;  // only for a picture made from a surface
    int width_ = 0;
    int height_ = 0;
    bool colorKey_ = false;
    mutable std::optional<bool> hasAlpha_;
    mutable bool broken_ = false;  // the file's pixels did not decode: not tried again
    mutable std::vector<Made> textures_;
};

}  // namespace platform
