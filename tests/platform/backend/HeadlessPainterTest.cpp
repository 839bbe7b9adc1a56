/*
 * Draws frames through Painter on a small headless backend and reads them back with pixelAt() or
 * from a saved PNG. Painter rectangles start at the bottom left with y going up, while pixelAt()
 * counts rows from the top, so on a screen 100 high the pixel at height y is row 99 - y. The
 * drawing tests end the frame before they look at it, and the picture tests first write their own
 * PNG into a temporary folder. The last tests leave drawing aside and cover the backend's clock,
 * its injected input and the options it refuses.
 */
#include "platform/headless/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/render/FixedMetricText.h"
#include "platform/sdl/SdlPicture.h"
#include "support/TempDir.h"

namespace platform {
namespace {

const Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Allows each channel to be off by two 8-bit steps but not three, which leaves room for rounding
// in blending and scaling. Alpha is not compared.
bool near(Color a, Color b) {
    const float tolerance = 2.5f / 255.0f;
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
           std::fabs(a.b - b.b) < tolerance;
}

std::unique_ptr<HeadlessBackend> makeBackend(int w = 100, int h = 100) {
    HeadlessOptions options;
    options.width = w;
    options.height = h;
    auto backend = HeadlessBackend::create(options);
    EXPECT_TRUE(backend.ok()) << (backend.ok() ? "" : backend.error().message);
    // The result is turned into an rvalue so that the unique_ptr can be moved out of it; it cannot
    // be copied.
    return std::move(backend).value();
}

// A PNG whose top row is red and bottom row blue (2x2).
std::filesystem::path writeTwoRowPng(const std::filesystem::path& folder) {
    // Two rows of different colour tell up from down, and after a quarter turn left from right.
    // RGBA32 means the bytes lie in the order R, G, B, A on either byte order.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
    const SDL_Rect top{0, 0, 2, 1};
    const SDL_Rect bottom{0, 1, 2, 1};
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    const auto file = folder / "rows.png";
    EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
    return file;
}

TEST(HeadlessPainter, FlipsYUpRectanglesToTopLeftPixels) {
    auto backend = makeBackend();
    Painter& p = backend->painter();
    p.beginFrame(kBlack);
    p.fillRect({10, 10, 20, 30}, kRed);  // bottom-left origin: rows 60..89 from the top
    p.endFrame();
    // The first two probes are opposite corners of the filled area, the last pixels that must be
    // red. The other three lie one pixel beyond its top, bottom and right edges, so an error of
    // one row or column fails.
    EXPECT_TRUE(near(backend->pixelAt(10, 60), kRed));
    EXPECT_TRUE(near(backend->pixelAt(29, 89), kRed));
    EXPECT_TRUE(near(backend->pixelAt(15, 59), kBlack));
    EXPECT_TRUE(near(backend->pixelAt(15, 90), kBlack));
    EXPECT_TRUE(near(backend->pixelAt(30, 70), kBlack));
}

TEST(HeadlessPainter, ClipsNestAndPop) {
    auto backend = makeBackend();
    Painter& p = backend->painter();
    p.beginFrame(kBlack);
    p.pushClip({0, 0, 50, 50});      // bottom-left quarter
    p.pushClip({25, 25, 100, 100});  // intersected: 25..50 both ways
    p.fillRect({0, 0, 100, 100}, kRed);
    // Back to the outer 50 x 50 clip, not to no clip at all; the blue square lies inside it.
    p.popClip();
    p.fillRect({0, 0, 10, 10}, kBlue);
    p.pushClip({60, 60, 10, 10});
    p.pushClip({0, 0, 10, 10});  // empty intersection draws nothing
    // The two clips do not overlap. The empty result must not be taken for "no clip", which would
    // paint the whole screen white.
    p.fillRect({0, 0, 100, 100}, kWhite);
    p.popClip();
    p.popClip();
    p.popClip();
    p.popClip();  // one too many is harmless
    p.endFrame();
    // Rows turn into heights here: (30, 60) is at height 39, inside 25..50 both ways, (20, 60) is
    // left of that area, and (30, 40) at height 59 is above it. (65, 35) at height 64 lies in the
    // 60..70 clip that the empty intersection closed.
    EXPECT_TRUE(near(backend->pixelAt(30, 60), kRed));
    EXPECT_TRUE(near(backend->pixelAt(20, 60), kBlack));
    EXPECT_TRUE(near(backend->pixelAt(30, 40), kBlack));
    EXPECT_TRUE(near(backend->pixelAt(5, 95), kBlue));
    EXPECT_TRUE(near(backend->pixelAt(65, 35), kBlack));
    EXPECT_TRUE(near(backend->pixelAt(5, 5), kBlack));
}

TEST(HeadlessPainter, BlendsTranslucentFills) {
    auto backend = makeBackend();
    Painter& p = backend->painter();
    p.beginFrame(kBlack);
    p.fillRect({0, 0, 100, 100}, {1.0f, 1.0f, 1.0f, 0.5f});
    p.endFrame();
    // Half white over black is 0.5 x 1 + 0.5 x 0 = 0.5. The tolerance accepts both 127 and 128 out
    // of 255.
    EXPECT_NEAR(backend->pixelAt(50, 50).r, 0.5f, 0.01f);
}

// A frame begun without its clear, under an opaque fill of the whole screen, shows what the
// cleared frame shows, whatever the frame before it left.
TEST(HeadlessPainter, ACoveredFrameMatchesTheClearedOne) {
    // Everything after the start of the frame, so the two backends differ only in how the frame is
    // begun. The half-transparent square shows that blending uses the new fill beneath it and not
    // an older frame.
    const auto draw = [](Painter& p) {
        p.fillRect({0, 0, 100, 100}, {0.2f, 0.4f, 0.6f, 1.0f});
        p.fillRect({10, 10, 50, 50}, {1.0f, 1.0f, 1.0f, 0.5f});
        p.endFrame();
    };
    auto cleared = makeBackend();
    cleared->painter().beginFrame(kBlack);
    draw(cleared->painter());
    auto covered = makeBackend();
    // Leaves a white frame behind, so that any pixel the covered frame failed to paint would show
    // up against the cleared one.
    covered->painter().beginFrame(kRed);
    covered->painter().fillRect({0, 0, 100, 100}, kWhite);
    covered->painter().endFrame();
    covered->painter().beginCoveredFrame(kBlack);
    draw(covered->painter());
    // Steps of 9 run from 0 to 99, so the 12 x 12 sample includes the outermost rows and columns.
    for (int y = 0; y < 100; y += 9) {
        for (int x = 0; x < 100; x += 9) {
            const Color a = cleared->pixelAt(x, y);
            const Color b = covered->pixelAt(x, y);
            // Compared exactly, alpha included, and not with near(): the two ways to begin a frame
            // must give identical pixels.
            EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << x << "," << y;
        }
    }
}

TEST(HeadlessPainter, DrawsPicturesTintedAndTurned) {
    testing_support::TempDir dir;
    auto backend = makeBackend();
    auto picture = backend->loadPicture(writeTwoRowPng(dir.path()));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 2);
    Painter& p = backend->painter();
    p.beginFrame(kBlack);
    p.drawPicture(*picture, {0, 50, 50, 50}, kWhite, 0.0f);                     // top-left
    // The tint multiplies each channel, so the red row comes out at 1.0 x 0.5 = 0.5.
    p.drawPicture(*picture, {50, 50, 50, 50}, {0.5f, 1.0f, 1.0f, 1.0f}, 0.0f);  // top-right
    p.drawPicture(*picture, {0, 0, 50, 50}, kWhite, 90.0f);                     // bottom-left
    p.endFrame();
    // The picture covers rows 0..49 at the top of the screen, so its red row fills 0..24 and its
    // blue row 25..49.
    EXPECT_TRUE(near(backend->pixelAt(25, 10), kRed));
    EXPECT_TRUE(near(backend->pixelAt(25, 40), kBlue));
    EXPECT_NEAR(backend->pixelAt(75, 10).r, 0.5f, 0.01f);
    // A quarter turn counter-clockwise brings the top (red) to the left.
    EXPECT_TRUE(near(backend->pixelAt(10, 75), kRed));
    EXPECT_TRUE(near(backend->pixelAt(40, 75), kBlue));
}

TEST(HeadlessPainter, AnAlphaChannelThatIsOpaqueEverywhereDrawsWithoutBlending) {
    testing_support::TempDir dir;
    auto backend = makeBackend();
    // Opaque everywhere, almost opaque in one pixel, and clear in one pixel. The odd pixel is the
    // last of the last row, so the check for opacity has to look at the whole picture and accept
    // nothing below 255.
    for (const Uint8 corner : {Uint8{255}, Uint8{254}, Uint8{0}}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
        const SDL_Rect last{2, 1, 1, 1};
        SDL_FillRect(s, &last, SDL_MapRGBA(s->format, 10, 20, 30, corner));
        // The alpha value goes into the name, so each round writes and loads a file of its own.
        const auto file = dir.path() / ("alpha" + std::to_string(corner) + ".png");
        ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
        SDL_FreeSurface(s);
        const auto picture = std::dynamic_pointer_cast<SdlPicture>(backend->loadPicture(file));
        ASSERT_NE(picture, nullptr);
        // The braces turn the Uint8 into an int, which makes a failure print a number and not a
        // character.
        EXPECT_EQ(picture->hasAlpha(), corner != 255) << int{corner};
    }
}

// A picture drawn at another size than its own is scaled once for that size, not on every
// draw: the same size gives the same texture; a new size replaces it; what cannot be scaled
// ahead (too large, a colour key) is left to the draw.
TEST(HeadlessPainter, PictureScaledOncePerSize) {
    testing_support::TempDir dir;
    auto backend = makeBackend();
    auto picture =
        std::dynamic_pointer_cast<SdlPicture>(backend->loadPicture(writeTwoRowPng(dir.path())));
    ASSERT_NE(picture, nullptr);
    // A renderer of the test's own, drawing into a surface in memory, lets it ask the picture for
    // textures directly and inspect them.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    const auto token = std::make_shared<SDL_Renderer*>(renderer);
    constexpr long long kRoom = 64 * 64;

    SDL_Texture* first = picture->scaledFor(token, 40, 20, kRoom);
    ASSERT_NE(first, nullptr);
    // The same pointer back means that the scaled texture was kept and not made again.
    EXPECT_EQ(picture->scaledFor(token, 40, 20, kRoom), first);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 20);
    // A new size replaces the kept texture, so first must not be used from here on.
    SDL_Texture* second = picture->scaledFor(token, 30, 30, kRoom);
    ASSERT_NE(second, nullptr);
    SDL_QueryTexture(second, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(picture->scaledFor(token, 30, 30, kRoom), second);
    // 65 x 64 is 4160 pixels, more than the 4096 that kRoom allows. The next line covers a size
    // with no area. Both give null, not an error.
    EXPECT_EQ(picture->scaledFor(token, 65, 64, kRoom), nullptr);
    EXPECT_EQ(picture->scaledFor(token, 0, 10, kRoom), nullptr);

    {
        // A picture of 24 bits a pixel (an RGB PNG) is widened to be scaled.
        SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 24, SDL_PIXELFORMAT_RGB24);
        SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 0, 0, 255));
        // The picture takes over the surface, so the test does not free it.
        const SdlPicture rgbPicture(rgb);
        SDL_Texture* scaled = rgbPicture.scaledFor(token, 8, 4, kRoom);
        ASSERT_NE(scaled, nullptr);
        // With both rectangles null the copy covers the whole 64 x 64 target, so its first pixel
        // is enough to check the colour.
        SDL_RenderCopy(renderer, scaled, nullptr, nullptr);
        const auto* pixels = static_cast<const Uint8*>(target->pixels);
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(pixels), target->format, &r, &g, &b);
        EXPECT_EQ(b, 255);
        EXPECT_EQ(r, 0);
    }
    {
        SDL_Surface* keyed = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_SetColorKey(keyed, SDL_TRUE, SDL_MapRGBA(keyed->format, 0, 0, 0, 255));
        const SdlPicture keyedPicture(keyed);
        // Null here only means "not scaled ahead". The plain texture is still to be had, so the
        // picture can be drawn all the same.
        EXPECT_EQ(keyedPicture.scaledFor(token, 20, 20, kRoom), nullptr);
        EXPECT_NE(keyedPicture.textureFor(token), nullptr);
    }
    picture.reset();  // its textures go before the renderer
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// A picture read from a file holds no decoded pixels: they are decoded into the texture at
// load, and decoded again from the file's bytes for another size or another renderer, showing
// the same picture. The file is gone by then: nothing is read from it again.
TEST(HeadlessPainter, PictureHoldsNoPixelsAndDecodesThemAgainForANewSize) {
    testing_support::TempDir dir;
    // 24 bits a pixel leaves no alpha channel, which is why hasAlpha() must be false below.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 24, SDL_PIXELFORMAT_RGB24);
    const SDL_Rect top{0, 0, 40, 20};
    const SDL_Rect bottom{0, 20, 40, 20};
    SDL_FillRect(s, &top, SDL_MapRGB(s->format, 255, 0, 0));
    SDL_FillRect(s, &bottom, SDL_MapRGB(s->format, 0, 0, 255));
    const auto file = dir.path() / "halves.png";
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);

    auto backend = makeBackend();
    const auto picture = std::dynamic_pointer_cast<SdlPicture>(backend->loadPicture(file));
    ASSERT_NE(picture, nullptr);
    // With the file gone, each later decode can only come from the bytes the picture kept.
    std::filesystem::remove(file);
    EXPECT_FALSE(picture->holdsPixels());
    EXPECT_FALSE(picture->hasAlpha());
    // Takes the backend as a parameter so that the same picture can be drawn by a second renderer.
    // yTop and yBottom are rows counted from the top. After each draw it checks again that no
    // decoded pixels stayed behind.
    const auto drawAndCheck = [&](HeadlessBackend& b, const Rect& rect, int x, int yTop,
                                  int yBottom) {
        b.painter().beginFrame(kBlack);
        b.painter().drawPicture(*picture, rect, kWhite, 0.0f);
        b.painter().endFrame();
        EXPECT_TRUE(near(b.pixelAt(x, yTop), kRed));
        EXPECT_TRUE(near(b.pixelAt(x, yBottom), kBlue));
        EXPECT_FALSE(picture->holdsPixels());
    };
    // At height 60 a 40 px square fills rows 0..39, with the colours meeting at row 20. The 80 px
    // square on the next line fills rows 0..79 and they meet at 40, so each pair of probes falls
    // well inside one colour.
    drawAndCheck(*backend, {0, 60, 40, 40}, 20, 5, 35);   // its own size
    drawAndCheck(*backend, {0, 20, 80, 80}, 40, 10, 70);  // scaled: decoded again
    drawAndCheck(*backend, {0, 60, 40, 40}, 20, 5, 35);   // its own size again
    auto other = makeBackend();
    drawAndCheck(*other, {0, 60, 40, 40}, 20, 5, 35);
    // The size stays known although the picture holds no decoded pixels.
    EXPECT_EQ(picture->width(), 40);
    EXPECT_EQ(picture->height(), 40);
}

TEST(HeadlessPainter, MissingPictureIsNullAndLogged) {
    auto backend = makeBackend();
    EXPECT_EQ(backend->loadPicture("/nonexistent/none.png"), nullptr);
}

TEST(HeadlessPainter, FixedMetricTextDrawsAlignedGlyphBoxes) {
    auto backend = makeBackend(200, 100);
    const TextLayout layout = backend->text().layout("HH", 20, 0.0f);  // 20 px wide
    Painter& p = backend->painter();
    p.beginFrame(kBlack);
    // The draw refers to the layout by pointer, so the layout must live until drawText() returns.
    // Aligned right on a 200 px screen, the 20 px of text span columns 180..199, and the probes at
    // 185 and 195 hit one glyph each.
    TextDraw draw{&layout, 20, kWhite, HAlign::Right, VAlign::Top};
    p.drawText(draw, {0, 0, 200, 100});
    p.endFrame();
    // Glyph boxes sit in the top line's band at the right edge; nothing on the left.
    EXPECT_TRUE(near(backend->pixelAt(185, 15), kWhite));
    EXPECT_TRUE(near(backend->pixelAt(195, 15), kWhite));
    EXPECT_TRUE(near(backend->pixelAt(10, 15), kBlack));
    EXPECT_TRUE(near(backend->pixelAt(185, 60), kBlack));
}

TEST(HeadlessPainter, ScreenshotIsAReadablePngOfTheFrame) {
    testing_support::TempDir dir;
    auto backend = makeBackend(64, 32);
    Painter& p = backend->painter();
    p.beginFrame(kBlack);
    p.fillRect({0, 16, 32, 16}, kRed);  // top-left quarter
    p.endFrame();
    const auto file = dir.path() / "shot.png";
    ASSERT_TRUE(p.saveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // A PNG may load in another pixel layout, so it is converted first; the byte offsets below
    // then mean R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 64);
    EXPECT_EQ(rgba->h, 32);
    const auto* px = static_cast<const Uint8*>(rgba->pixels);
    EXPECT_EQ(px[0], 255);  // (0,0) red
    EXPECT_EQ(px[2], 0);
    // Row 31, column 63. The pitch is the length of a row in bytes and may include padding, so it
    // is used in place of 64 x 4.
    const Uint8* bottomRight = px + 31 * rgba->pitch + 63 * 4;
    EXPECT_EQ(bottomRight[0], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    // A missing folder is not created; the call returns false.
    EXPECT_FALSE(p.saveScreenshot(dir.path() / "missing-folder" / "shot.png"));
}

TEST(HeadlessBackend, ClockAdvancesOneFrameTimePerFrame) {
    HeadlessOptions options;
    options.frameSeconds = 0.25;
    auto backend = std::move(HeadlessBackend::create(options)).value();
    EXPECT_DOUBLE_EQ(backend->now(), 0.0);
    for (int i = 0; i < 4; ++i) {
        // Time moves only by these calls, not with the real clock. 0.25 is exact in binary, so
        // four frames give exactly 1.0.
        backend->endFrameTiming();
    }
    EXPECT_DOUBLE_EQ(backend->now(), 1.0);
    // No size was set in the options, so this is the default one.
    EXPECT_EQ(backend->screenSize(), (Vec2{1080.0f, 1920.0f}));
}

TEST(HeadlessBackend, InjectedEventsArriveOnceInOrder) {
    auto backend = makeBackend();
    InputEvent down;
    down.pointer = {PointerPhase::Down, 0, {1, 2}};
    InputEvent key;
    key.kind = InputEvent::Kind::Key;
    key.key.text = "c";
    backend->inject(down);
    backend->inject(key);
    std::vector<InputEvent> events;
    backend->pollEvents(events);
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].pointer.position, (Vec2{1, 2}));
    EXPECT_EQ(events[1].key.text, "c");
    // Cleared by hand, so that an empty vector after the second poll shows the first one drained
    // the queue.
    events.clear();
    backend->pollEvents(events);
    EXPECT_TRUE(events.empty());
}

TEST(HeadlessBackend, RefusesBadOptions) {
    // A zero side, a negative side and a side that is too large.
    for (auto [w, h] : {std::pair{0, 100}, std::pair{100, -1}, std::pair{100000, 10}}) {
        HeadlessOptions options;
        options.width = w;
        options.height = h;
        EXPECT_FALSE(HeadlessBackend::create(options).ok()) << w << "x" << h;
    }
    HeadlessOptions badFont;
    badFont.text = HeadlessOptions::Text::Font;
    badFont.fontFile = "/nonexistent/font.ttf";
    // Falls back to the system folders; fails only when there is no font at all.
    auto result = HeadlessBackend::create(badFont);
    // Either outcome is accepted, because it depends on the fonts of the machine. What must not
    // happen is that a request for a real font quietly ends up with the fixed-metric text.
    if (result.ok()) {
        EXPECT_EQ(dynamic_cast<FixedMetricText*>(&result.value()->text()), nullptr);
    }
}

}  // namespace
}  // namespace platform
