/*
 * Keeps a picture either as a surface or as its file's encoded bytes, and makes textures from it
 * on demand for each renderer. load() checks the header and file size before reading the bytes,
 * then decodes them once as proof that they work. All later decoding of the bytes also runs
 * through decodeBands(), which settles hasAlpha_ or, on failure, broken_. textureFor() and
 * scaledFor() share one cache entry per renderer, found by madeFor(). Even const methods change
 * these caches, without a lock, so calls on one picture must not overlap between threads.
 */
#include "platform/sdl/SdlPicture.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/io/Log.h"
#include "platform/io/PictureHeader.h"
#include "platform/io/PosixFiles.h"
#include "platform/sdl/PictureCodec.h"

namespace platform {
namespace {

// A picture's file may hold more than its pixels (metadata), but not this much: within
// PictureHeader's bounds the pixels themselves take at most 64 MiB.
constexpr std::uintmax_t kMaxFileBytes = 64U * 1024U * 1024U;
// Rows are decoded into a texture this many bytes at a time.
constexpr int kBandBytes = 64 * 1024;
// Decoded pixels are copied into textures and surfaces of this format unchanged. Alpha is its top
// byte, which anyTranslucent() relies on.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

// A width of 1000 takes 4000 bytes a row, so 16 rows fit a band. A row longer than the band still
// gets one, and the inner max keeps a width of zero from dividing by zero.
int bandRows(int width) {
    return std::max(1, kBandBytes / std::max(1, width * 4));
}

bool anyTranslucent(const std::uint32_t* pixels, std::size_t count) {
    return std::any_of(pixels, pixels + count,
                       [](std::uint32_t pixel) { return (pixel >> 24U) != 0xFFU; });
}

// Whether an alpha channel holds any pixel that is not fully opaque. Renderers such as
// rsvg-convert write one even for an opaque drawing, which is then drawn without blending.
bool anyTranslucentPixel(SDL_Surface* surface) {
    const SDL_PixelFormat& format = *surface->format;
    if (format.BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) {
        // When the pixels cannot be examined, true is the answer that costs only speed; a wrong
        // false would draw see-through pixels as solid.
        return true;
    }
    bool translucent = false;
    const auto* rows = static_cast<const Uint8*>(surface->pixels);
    for (int y = 0; y < surface->h && !translucent; ++y) {
        // Rows are found by pitch, as a surface may pad them beyond width * 4 bytes.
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

// A palette or colour key counts as see-through without a look at the pixels; only an alpha
// channel is searched.
bool seeThrough(SDL_Surface* surface) {
    if (surface->format->palette != nullptr || SDL_HasColorKey(surface) == SDL_TRUE) {
        return true;
    }
    return SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && anyTranslucentPixel(surface);
}

}  // namespace

std::shared_ptr<SdlPicture> SdlPicture::load(const std::filesystem::path& file,
                                             const RendererToken& renderer) {
    const auto size = PictureHeader::checked(file);
    if (!size) {
        Log::warn("Picture " + file.string() + " not loaded: " + size.error().message);
        return nullptr;
    }
    // Asked before reading, so that an oversized file is not taken into memory. If the size cannot
    // be had, the read below decides.
    const auto fileBytes = PosixFiles::fileSize(file);
    if (fileBytes && *fileBytes > kMaxFileBytes) {
        Log::warn("Picture " + file.string() + " not loaded: a file of more than 64 MiB");
        return nullptr;
    }
    auto bytes = PosixFiles::readWholeFile(file);
    if (!bytes) {
        Log::warn("Cannot load picture " + file.string() + ": it cannot be read");
        return nullptr;
    }
    auto picture =
        std::make_shared<SdlPicture>(file.string(), std::move(*bytes),
                                     static_cast<int>(size->width), static_cast<int>(size->height));
    // Decoded now, so that a file that does not decode is no picture at all.
    bool decoded = false;
    if (renderer != nullptr && *renderer != nullptr) {
        decoded = picture->textureFor(renderer) != nullptr;
    } else {
        // Called for its side effect: hasAlpha_ is still unset, so this runs the decoder over the
        // whole picture, and a failure sets broken_.
        picture->hasAlpha();
        decoded = !picture->broken_;
    }
    if (!decoded) {
        return nullptr;
    }
    return picture;
}

// surface must not be null, as its fields are read at once. hasAlpha_ is settled here, so
// hasAlpha() never turns to the encoded bytes, which such a picture lacks.
SdlPicture::SdlPicture(SDL_Surface* surface)
    : surface_(surface),
      width_(surface->w),
      height_(surface->h),
      colorKey_(SDL_HasColorKey(surface) == SDL_TRUE),
      hasAlpha_(seeThrough(surface)) {}

// Nothing is decoded yet. width and height must be those of the encoded picture, since
// decodeBands() passes them on as the expected size.
SdlPicture::SdlPicture(std::string name, std::string encoded, int width, int height)
    : name_(std::move(name)), encoded_(std::move(encoded)), width_(width), height_(height) {}

SdlPicture::~SdlPicture() {
    for (const Made& made : textures_) {
        // These textures went with their renderer; destroying them here would free them a second
        // time.
        if (made.renderer.expired()) {
            continue;
        }
        for (SDL_Texture* texture : {made.texture, made.scaled}) {
            if (texture != nullptr) {
                SDL_DestroyTexture(texture);
            }
        }
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

int SdlPicture::width() const {
    return width_;
}

int SdlPicture::height() const {
    return height_;
}

bool SdlPicture::hasAlpha() const {
    // The sink throws the bands away; the pass is made only for the note decodeBands() takes of
    // translucent pixels.
    if (!hasAlpha_ && !decodeBands([](int, int, const std::uint32_t*) { return true; })) {
        hasAlpha_ = true;  // drawn blended, should it ever be drawn
    }
    return *hasAlpha_;
}

bool SdlPicture::decodeBands(const PictureCodec::Band& sink) const {
    if (broken_) {
        return false;
    }
    bool translucent = false;
    const PictureCodec::Size expected{width_, height_};
    const auto decoded = PictureCodec::decode(
        encoded_, bandRows(width_), static_cast<int>(PictureHeader::kMaxSide),
        [&](int firstRow, int rows, const std::uint32_t* pixels) {
            // Once one translucent pixel is found, later bands are not searched. The count takes
            // the rows as packed without padding: 16 rows of 1000 are 16000 pixels.
            translucent =
                translucent || anyTranslucent(pixels, static_cast<std::size_t>(rows) *
                                                          static_cast<std::size_t>(width_));
            return sink(firstRow, rows, pixels);
        },
        &expected);
    if (!decoded) {
        noteDecodeFailure(decoded.error().message);
        return false;
    }
    // Set only after a full pass, since an early band cannot speak for the rest.
    hasAlpha_ = translucent;
    return true;
}

void SdlPicture::noteDecodeFailure(const std::string& why) const {
    if (!broken_) {
        broken_ = true;
        Log::warn("Cannot decode picture " + name_ + ": " + why);
    }
}

// renderer must not be null. The reference holds only until the next call, which may erase entries
// or move the vector's storage.
SdlPicture::Made& SdlPicture::madeFor(const RendererToken& renderer) const {
    std::erase_if(textures_, [](const Made& made) { return made.renderer.expired(); });
    for (Made& made : textures_) {
        // Compared by token and not by the renderer's address, which a later renderer might be
        // given again.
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

SDL_Texture* SdlPicture::decodeIntoTexture(SDL_Renderer* renderer) const {
    if (broken_) {
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (texture == nullptr) {
        return makeTexture(renderer, decodeWhole().get());  // a renderer without ARGB8888
    }
    const bool decoded = decodeBands([&](int firstRow, int rows, const std::uint32_t* pixels) {
        const SDL_Rect band{0, firstRow, width_, rows};
        return SDL_UpdateTexture(texture, &band, pixels, width_ * 4) == 0;
    });
    // A texture filled only in part is not kept.
    if (!decoded) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

SdlPicture::SurfacePtr SdlPicture::decodeWhole() const {
    SurfacePtr whole(
        broken_ ? nullptr : SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, kFormat),
        SDL_FreeSurface);
    if (whole == nullptr) {
        return whole;
    }
    auto* target = static_cast<Uint8*>(whole->pixels);
    const bool decoded = decodeBands([&](int firstRow, int rows, const std::uint32_t* pixels) {
        // Copied row by row because the surface's pitch may be larger than the packed rows of the
        // band.
        for (int y = 0; y < rows; ++y) {
            std::memcpy(target + static_cast<std::ptrdiff_t>(firstRow + y) * whole->pitch,
                        pixels + static_cast<std::size_t>(y) * width_,
                        static_cast<std::size_t>(width_) * 4U);
        }
        return true;
    });
    if (!decoded) {
        whole.reset();
    }
    return whole;
}

// The texture stays the picture's own, and a later scaledFor() may destroy it, so ask again for
// each draw instead of keeping the pointer.
SDL_Texture* SdlPicture::textureFor(const RendererToken& renderer) const {
    Made& made = madeFor(renderer);
    if (!made.tried) {
        // Remembered as tried, so that a failure is logged once, not every frame.
        made.tried = true;
        made.texture =
            surface_ != nullptr ? makeTexture(*renderer, surface_) : decodeIntoTexture(*renderer);
    }
    return made.texture;
}

// Linear stretching takes 32 bits a pixel: a picture of 24 bits (an RGB PNG) or a palette is
// widened for the while.
SdlPicture::SurfacePtr SdlPicture::stretched(SDL_Surface* source, int width, int height) {
    SurfacePtr none(nullptr, SDL_FreeSurface);
    // Declared out here because source may point into it until the stretch is done.
    SurfacePtr wide(nullptr, SDL_FreeSurface);
    if (source == nullptr) {
        return none;
    }
    if (source->format->BytesPerPixel != 4 || source->format->palette != nullptr) {
        wide.reset(SDL_ConvertSurfaceFormat(source, kFormat, 0));
        source = wide.get();
        if (source == nullptr) {
            return none;
        }
    }
    // SDL_SoftStretchLinear needs both surfaces in the same format, so the copy takes the
    // source's.
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, source->format->format),
                      SDL_FreeSurface);
    if (scaled == nullptr || SDL_SoftStretchLinear(source, nullptr, scaled.get(), nullptr) != 0) {
        return none;
    }
    return scaled;
}

SDL_Texture* SdlPicture::scaledFor(const RendererToken& renderer, int width, int height,
                                   long long maxPixels) const {
    // Widened before multiplying: 50000 x 50000 would overflow a 32-bit int. Colour keys are
    // refused because linear scaling mixes the key colour with its neighbours, and the mixtures
    // would no longer match the key.
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > maxPixels ||
        colorKey_) {
        return nullptr;
    }
    Made& made = madeFor(renderer);
    // A new entry holds 0 x 0, which cannot match here as both sides are above zero.
    if (made.scaledWidth == width && made.scaledHeight == height) {
        return made.scaled;  // null when it failed: not tried again for this size
    }
    if (made.scaled != nullptr) {
        SDL_DestroyTexture(made.scaled);  // the size before: one scaled copy at a time
    }
    if (surface_ != nullptr) {
        made.scaled = makeTexture(*renderer, stretched(surface_, width, height).get());
    } else {
        // The temporary surfaces live until the end of the statement, long enough for the texture
        // to be made. A failure at any step passes on as null.
        made.scaled = makeTexture(*renderer, stretched(decodeWhole().get(), width, height).get());
        // Let go only when the scaled copy exists; after a failure the caller still needs the
        // texture of the picture's own size. Clearing tried lets textureFor() decode it again.
        if (made.scaled != nullptr && made.texture != nullptr) {
            SDL_DestroyTexture(made.texture);  // decoded again should it be drawn at its size
            made.texture = nullptr;
            made.tried = false;
        }
    }
    // Noted after a failure too, which is how the check above knows not to try this size again.
    made.scaledWidth = width;
    made.scaledHeight = height;
    return made.scaled;
}

}  // namespace platform
