#include "platform/sdl/SdlText.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlPainter.h"

namespace platform {
namespace {

// A real font and an offscreen software renderer; skipped where no DejaVu Sans is installed.
class SdlTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        font_ = FontLocator::find({});
        if (!font_) {
            GTEST_SKIP() << "no DejaVuSans.ttf";
        }
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 400, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        text_.reset();
        if (renderer_ != nullptr) {
            SDL_DestroyRenderer(renderer_);
        }
        if (surface_ != nullptr) {
            SDL_FreeSurface(surface_);
        }
    }
    SdlText& open(std::size_t cacheBytes = SdlText::kDefaultCacheBytes) {
        text_ = SdlText::open(*font_, cacheBytes);
        EXPECT_NE(text_, nullptr);
        text_->setRenderer(renderer_);
        return *text_;
    }

    std::optional<std::filesystem::path> font_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlText> text_;
};

TEST_F(SdlTextTest, WrapsWithinTheWidthAndBreaksLongWords) {
    SdlText& text = open();
    const std::string words = "The quick brown fox jumps over the lazy dog again and again";
    const TextLayout layout = text.layout(words, 24, 150.0f);
    ASSERT_GT(layout.lines.size(), 2U);
    for (const std::string& line : layout.lines) {
        EXPECT_LE(text.lineWidth(line, 24), 150.0f) << line;
    }
    EXPECT_LE(layout.width, 150.0f);
    EXPECT_GT(layout.lineHeight, 24.0f * 0.9f);
    const TextLayout longWord = text.layout(std::string(80, 'W'), 24, 150.0f);
    EXPECT_GT(longWord.lines.size(), 5U);
    EXPECT_EQ(text.layout("a\n\nb", 24, 0.0f).lines.size(), 3U);
}

TEST_F(SdlTextTest, SizesOutOfRangeAreClampedNotFatal) {
    SdlText& text = open();
    EXPECT_NO_FATAL_FAILURE(text.layout("x", 0, 0.0f));
    EXPECT_NO_FATAL_FAILURE(text.layout("x", -5, 10.0f));
    EXPECT_NO_FATAL_FAILURE(text.layout("x", 100000, 10.0f));
}

TEST_F(SdlTextTest, TextureCacheStaysWithinItsBoundAndReuses) {
    const std::size_t bound = 64U * 1024U;
    SdlText& text = open(bound);
    LineDraw line;
    line.fontSizePx = 20;
    line.right = 400.0f;
    for (int i = 0; i < 300; ++i) {
        const std::string s = "line number " + std::to_string(i);
        line.text = s;
        text.drawLine(line);
        EXPECT_LE(text.cache().bytes(), bound);
    }
    EXPECT_GT(text.cache().size(), 3U);
    const std::size_t entries = text.cache().size();
    const std::string last = "line number 299";
    line.text = last;
    text.drawLine(line);
    EXPECT_EQ(text.cache().size(), entries);  // a hit, no new texture
}

// Only the sizes used most recently stay open; a size closed and asked for again measures as
// before, and sizes in steady use are not opened again.
TEST_F(SdlTextTest, KeepsOnlyTheRecentSizesOpenAndReopensOneAlike) {
    SdlText& text = open();
    const float first = text.lineWidth("Question 12", 20);
    for (int size = 21; size < 21 + static_cast<int>(SdlText::kMaxOpenFonts) + 4; ++size) {
        text.lineWidth("Question 12", size);
        EXPECT_LE(text.openFonts(), SdlText::kMaxOpenFonts);
    }
    const std::size_t opens = text.fontOpens();
    EXPECT_EQ(text.lineWidth("Question 12", 20), first);  // closed by now: opened again
    EXPECT_EQ(text.fontOpens(), opens + 1);
    for (int round = 0; round < 3; ++round) {
        for (int size = 30; size < 30 + static_cast<int>(SdlText::kMaxOpenFonts); ++size) {
            text.lineWidth("Question 12", size);
        }
    }
    EXPECT_LE(text.fontOpens(), opens + 1 + SdlText::kMaxOpenFonts);
}

TEST_F(SdlTextTest, AnUnwrappedHugeLineMakesABoundedTexture) {
    SdlText& text = open();
    LineDraw line;
    line.fontSizePx = 40;
    const std::string huge(100000, 'W');
    line.text = huge;
    text.drawLine(line);
    ASSERT_EQ(text.cache().size(), 1U);
    EXPECT_LE(text.cache().bytes(), std::size_t{SdlText::kMaxLinePx} * 64U * 4U);
    EXPECT_GT(text.cache().bytes(), 0U);
}

TEST(TextTextureCache, EvictsTheLeastRecentlyUsedPastTheBound) {
    TextTextureCache cache(2500);  // two 1000-byte entries fit, three do not
    const TextTextureCache::Entry kb{nullptr, 25, 10};
    cache.insert({"a", 10, 1}, kb);
    cache.insert({"b", 10, 1}, kb);
    EXPECT_NE(cache.find({"a", 10, 1}), nullptr);  // a is now the most recent
    cache.insert({"c", 10, 1}, kb);
    EXPECT_EQ(cache.find({"b", 10, 1}), nullptr);
    EXPECT_NE(cache.find({"a", 10, 1}), nullptr);
    EXPECT_EQ(cache.find({"a", 10, 2}), nullptr);  // another colour is another entry
    EXPECT_EQ(cache.find({"a", 12, 1}), nullptr);  // and so is another size
    EXPECT_EQ(cache.bytes(), 2000U);
    cache.insert({"huge", 10, 1}, {nullptr, 100, 100});  // alone over the bound: kept alone
    EXPECT_EQ(cache.size(), 1U);
    cache.insert({"d", 10, 1}, kb);
    EXPECT_EQ(cache.size(), 1U);
    EXPECT_EQ(cache.bytes(), 1000U);
    cache.clear();
    EXPECT_EQ(cache.bytes(), 0U);
}

// A frame with more text than the bound keeps every line it drew, so that drawing the same
// frame again finds them all; once the next frame begins, its new lines push the older past
// the bound out again.
TEST(TextTextureCache, KeepsTheLinesOfTheFrameBeingDrawn) {
    TextTextureCache cache(2500);
    const TextTextureCache::Entry kb{nullptr, 25, 10};
    const std::vector<std::string> lines{"a", "b", "c", "d"};
    cache.beginFrame();
    for (const std::string& line : lines) {
        cache.insert({line, 10, 1}, kb);
    }
    EXPECT_EQ(cache.size(), 4U);
    cache.beginFrame();  // the same frame again: every line is found and kept
    for (const std::string& line : lines) {
        EXPECT_NE(cache.find({line, 10, 1}), nullptr) << line;
    }
    cache.beginFrame();  // another page: two lines of it already pass the bound
    cache.insert({"e", 10, 1}, kb);
    cache.insert({"f", 10, 1}, kb);
    EXPECT_EQ(cache.size(), 2U);
    EXPECT_EQ(cache.bytes(), 2000U);
    EXPECT_EQ(cache.find({"a", 10, 1}), nullptr);
}

TEST_F(SdlTextTest, PainterDrawsRealGlyphs) {
    SdlText& text = open();
    SdlPainter painter(renderer_, text, SdlPainter::Target::Renderer);
    const TextLayout layout = text.layout("Hello", 40, 0.0f);
    painter.beginFrame({0, 0, 0, 1});
    painter.drawText({&layout, 40, {1, 1, 1, 1}, HAlign::Center, VAlign::Middle}, {0, 0, 400, 200});
    painter.endFrame();
    SDL_RenderFlush(renderer_);
    int lit = 0;
    const auto* pixels = static_cast<const Uint32*>(surface_->pixels);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 400; ++x) {
            const bool on = (pixels[y * surface_->pitch / 4 + x] & 0x00FFFFFFU) != 0;
            lit += on ? 1 : 0;
            // Centred: nothing in the outer bands.
            if (on) {
                EXPECT_TRUE(x > 100 && x < 300 && y > 50 && y < 150) << x << "," << y;
            }
        }
    }
    EXPECT_GT(lit, 200);
}

TEST(FontLocator, PrefersANamedFileAndFallsBack) {
    const auto fallback = FontLocator::find("/nonexistent.ttf", {"/nonexistent"});
    if (fallback) {
        EXPECT_EQ(fallback->filename(), FontLocator::kFontFileName);
        EXPECT_EQ(FontLocator::find(*fallback), *fallback);
    }
    // A file that is no font is passed over like a missing one.
    EXPECT_EQ(FontLocator::find("/etc/hostname"), fallback);
}

}  // namespace
}  // namespace platform
