#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

#include <SDL_ttf.h>

#include "platform/render/Backend.h"
#include "platform/sdl/TextDrawer.h"
#include "platform/sdl/TextTextureCache.h"

namespace platform {

// Text through SDL_ttf with one font file: fonts opened per pixel size, wrapping measured with
// TTF_SizeUTF8, and rendered lines kept as textures in a bounded cache. Each open size holds
// its own copy of the font's tables and glyph cache (well over 100 KB), so only the sizes used
// most recently stay open.
class SdlText : public TextEngine, public TextDrawer {
public:
    static constexpr std::size_t kDefaultCacheBytes = 32U * 1024U * 1024U;
    // The lines of one frame are culled to the screen and are tight boxes round their text: a
    // question page's fill about an eighth of the screen's pixels. The cache keeps nine
    // sixty-fourths of a screen, a frame's lines with a little room beside them, and never drops
    // a line the frame being drawn has used (TextTextureCache), so a fuller frame holds its own
    // lines and is not drawn from scratch the next time. Older pages' lines are not kept: a page
    // turn shows other text anyway, and the lines a screen keeps showing (header, buttons) stay
    // while the frame's lines leave them room.
    static constexpr std::size_t kScreensOfText = 9;
    static constexpr std::size_t kScreenFraction = 64;
    static constexpr std::size_t kMinCacheBytes = 1U * 1024U * 1024U;
    static std::size_t cacheBytesFor(int widthPx, int heightPx);
    static constexpr int kMinSizePx = 1;
    static constexpr int kMaxSizePx = 512;
    static constexpr int kMaxLinePx = 8192;
    static constexpr std::size_t kMaxOpenFonts = 6;

    // Null, and a log line, when the font file cannot be opened.
    static std::unique_ptr<SdlText> open(const std::filesystem::path& fontFile,
                                         std::size_t cacheBytes = kDefaultCacheBytes);
    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    TextLayout layout(std::string_view utf8, int fontSizePx, float wrapWidth) override;
    void setRenderer(SDL_Renderer* renderer) override;
    void drawLine(const LineDraw& line) override;
    void beginFrame() override { cache_.beginFrame(); }

    float lineWidth(std::string_view line, int fontSizePx);
    const TextTextureCache& cache() const { return cache_; }
    // Sizes open now, and the times a size was opened (again) since this was made.
    std::size_t openFonts() const;
    std::size_t fontOpens() const { return fontOpens_; }

private:
    SdlText(std::filesystem::path fontFile, std::size_t cacheBytes);
    TTF_Font* font(int sizePx);
    std::string_view visiblePart(std::string_view text, int sizePx);
    const TextTextureCache::Entry* render(std::string_view text, int sizePx, Color color);

    std::filesystem::path fontFile_;
    struct OpenFont {
        TTF_Font* font = nullptr;  // null: the size failed to open, and is not tried again
        std::uint64_t lastUse = 0;
    };
    // Closes the least recently used size while kMaxOpenFonts or more are open.
    void closeLeastRecentlyUsed();

    std::map<int, OpenFont> fonts_;
    std::uint64_t uses_ = 0;
    std::size_t fontOpens_ = 0;
    TextTextureCache cache_;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform
