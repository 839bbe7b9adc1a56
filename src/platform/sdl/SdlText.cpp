/*
 * Measures text for layout and draws lines of it as SDL textures. Measuring and rendering both
 * take their font from font(), which keeps a few sizes open and remembers a size that failed.
 * drawLine goes through render, which answers from the texture cache or renders the glyphs,
 * uploads them and stores the result under text, size and colour. A renderer has to be set before
 * any line can appear, and changing it empties the cache.
 */
#include "platform/sdl/SdlText.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/io/Log.h"
#include "platform/render/TextWrapper.h"
#include "platform/sdl/SdlColor.h"

namespace platform {
namespace {

constexpr int kProbeSizePx = 16;

}  // namespace

std::unique_ptr<SdlText> SdlText::open(const std::filesystem::path& fontFile,
                                       std::size_t cacheBytes) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlText> text(new SdlText(fontFile, cacheBytes));
    // Opening one size here makes a bad font file show up now and not at the first draw; on
    // failure the new object is freed on return.
    if (text->font(kProbeSizePx) == nullptr) {
        return nullptr;
    }
    return text;
}

// Example: 1920 x 1080 is 8,294,400 bytes, and 9/64 of that is 1,166,400. 1280 x 720 would give
// 518,400, so the 1 MiB minimum applies, as it does for zero or negative sizes.
std::size_t SdlText::cacheBytesFor(int widthPx, int heightPx) {
    constexpr std::size_t kBytesPerPixel = 4;
    const std::size_t screen = static_cast<std::size_t>(std::max(widthPx, 0)) *
                               static_cast<std::size_t>(std::max(heightPx, 0)) * kBytesPerPixel;
    return std::max(kMinCacheBytes, kScreensOfText * screen / kScreenFraction);
}

SdlText::SdlText(std::filesystem::path fontFile, std::size_t cacheBytes)
    : fontFile_(std::move(fontFile)), cache_(cacheBytes) {}

SdlText::~SdlText() {
    cache_.clear();
    for (auto& [size, open] : fonts_) {
        if (open.font != nullptr) {
            TTF_CloseFont(open.font);
        }
    }
}

std::size_t SdlText::openFonts() const {
    return static_cast<std::size_t>(
        std::count_if(fonts_.begin(), fonts_.end(),
                      [](const auto& entry) { return entry.second.font != nullptr; }));
}

void SdlText::closeLeastRecentlyUsed() {
    // Runs before a new size is opened, so it stops at one below the limit. Sizes that failed hold
    // no font, so they are neither counted nor closed.
    while (openFonts() >= kMaxOpenFonts) {
        auto oldest = fonts_.end();
        for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
            if (it->second.font != nullptr &&
                (oldest == fonts_.end() || it->second.lastUse < oldest->second.lastUse)) {
                oldest = it;
            }
        }
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
}

TTF_Font* SdlText::font(int sizePx) {
    // Clamped before the lookup, so that sizes 0 and 1 share one entry.
    sizePx = std::clamp(sizePx, kMinSizePx, kMaxSizePx);
    const auto it = fonts_.find(sizePx);
    if (it != fonts_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.font;
    }
    closeLeastRecentlyUsed();
    TTF_Font* opened = TTF_OpenFont(fontFile_.string().c_str(), sizePx);
    ++fontOpens_;
    if (opened == nullptr) {
        Log::error("Cannot open font " + fontFile_.string() + ": " + TTF_GetError());
    }
    fonts_.emplace(sizePx, OpenFont{opened, ++uses_});  // a failure is remembered, logged once
    return opened;
}

float SdlText::lineWidth(std::string_view line, int fontSizePx) {
    TTF_Font* f = font(fontSizePx);
    int w = 0;
    int h = 0;
    // SDL_ttf needs a terminating null, which a view need not have, hence the copy. A width of 0
    // also stands for a missing font or a failed measurement.
    if (f == nullptr || line.empty() || TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h) != 0) {
        return 0.0f;
    }
    return static_cast<float>(w);
}

TextLayout SdlText::layout(std::string_view utf8, int fontSizePx, float wrapWidth) {
    TTF_Font* f = font(fontSizePx);
    const float lineHeight = f == nullptr ? 0.0f : static_cast<float>(TTF_FontLineSkip(f));
    const TextWrapper wrapper(
        [this, fontSizePx](std::string_view line) { return lineWidth(line, fontSizePx); },
        wrapWidth);
    return wrapper.wrap(utf8, lineHeight);
}

void SdlText::setRenderer(SDL_Renderer* renderer) {
    if (renderer != renderer_) {
        // Textures belong to the renderer that made them, so call this while the old renderer
        // still exists.
        cache_.clear();
        renderer_ = renderer;
    }
}

// A line far wider than any screen (a long text without wrapping) is rendered only as far as
// kMaxLinePx, so that one label cannot ask for a texture of hundreds of megabytes.
std::string_view SdlText::visiblePart(std::string_view text, int sizePx) {
    if (lineWidth(text, sizePx) <= static_cast<float>(kMaxLinePx)) {
        return text;
    }
    // Binary search over byte counts: low is a length that fits, high one that is too wide. mid
    // steps back over UTF-8 continuation bytes (10xxxxxx) so that no cut splits a code point; if
    // that leads back to low, the search ends.
    std::size_t low = 0;  // bytes known to fit
    std::size_t high = text.size();
    while (high - low > 1) {
        std::size_t mid = low + (high - low) / 2;
        while (mid > low && (static_cast<unsigned char>(text[mid]) & 0xC0U) == 0x80U) {
            --mid;  // a code point boundary
        }
        if (mid == low) {
            break;
        }
        if (lineWidth(text.substr(0, mid), sizePx) <= static_cast<float>(kMaxLinePx)) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return text.substr(0, low);
}

const TextTextureCache::Entry* SdlText::render(std::string_view text, int sizePx, Color color) {
    const TextTextureCache::Key key{text, sizePx, sdlcolor::packRgba(color)};
    if (const TextTextureCache::Entry* hit = cache_.find(key)) {
        return hit;
    }
    TextTextureCache::Entry entry;  // a failure is kept as an empty entry, not retried
    TTF_Font* f = font(sizePx);
    SDL_Color c = sdlcolor::toSdl(color);
    const Uint8 alpha = c.a;
    // The glyphs are rendered opaque, and the colour's alpha is applied once, through the
    // texture's alpha modulation.
    c.a = 255;
    // visiblePart asks font() for the same size, which finds the existing entry, so f is not
    // closed in between.
    SDL_Surface* surface =
        f == nullptr ? nullptr
                     : TTF_RenderUTF8_Blended(f, std::string(visiblePart(text, sizePx)).c_str(), c);
    if (surface != nullptr && renderer_ != nullptr) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (entry.texture != nullptr) {
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(entry.texture, alpha);
        }
    }
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
    // The pointer leads into the cache and may dangle after a later insert or clear, so it is not
    // to be kept.
    return &cache_.insert(key, entry);
}

void SdlText::drawLine(const LineDraw& line) {
    const TextTextureCache::Entry* entry = render(line.text, line.fontSizePx, line.color);
    if (entry == nullptr || entry->texture == nullptr) {
        return;
    }
    const auto w = static_cast<float>(entry->width);
    float x = line.left;
    if (line.align == HAlign::Center) {
        // Example: a box from 100 to 300 and a texture 50 wide give x = (400 - 50) / 2 = 175.
        x = (line.left + line.right - w) / 2.0f;
    } else if (line.align == HAlign::Right) {
        x = line.right - w;
    }
    const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(line.top)),
                       entry->width, entry->height};
    SDL_RenderCopy(renderer_, entry->texture, nullptr, &dst);
}

}  // namespace platform
