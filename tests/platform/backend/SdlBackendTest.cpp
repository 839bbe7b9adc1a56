#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TempDir.h"

// libdbus, which SDL's video start-up opens, keeps a read buffer that it never frees; that is
// not ours to fix, and the leak checker of the sanitizer build would fail the suite on it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace platform {
namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            had_ = true;
        }
        if (value == nullptr) {
            unsetenv(name);
        } else {
            setenv(name, value, 1);
        }
    }
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(SdlBackend, RefusesToStartWithoutADisplay) {
    ScopedEnv display("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    EXPECT_FALSE(SdlBackend::displayAvailable());
    const auto backend = SdlBackend::create({});
    ASSERT_FALSE(backend.ok());
    EXPECT_NE(backend.error().message.find("no display"), std::string::npos);
}

TEST(SdlBackend, OpensOnlyPlainUrls) {
    for (const char* good : {"market://details?id=com.vorel.quenta", "https://example.org/x",
                             "mailto:a@b.c", "x-app.1+2:y"}) {
        EXPECT_TRUE(SdlBackend::isOpenableUrl(good)) << good;
    }
    for (const char* bad :
         {"", "--help", "details?id=x", ":x", "1ab:x", "ma rket://x", "https://example.org/a b",
          "market://x\n", "/etc/passwd", "mar_ket://x"}) {
        EXPECT_FALSE(SdlBackend::isOpenableUrl(bad)) << bad;
    }
}

// SDL's dummy video driver gives a real window and renderer without a display server, so the
// window path (frame texture, present, screenshot after present) runs in CI too.
TEST(SdlBackend, ScreenshotAfterPresentShowsTheLastFrame) {
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    ScopedEnv display("DISPLAY", ":dummy");
    SdlWindowOptions options;
    options.width = 60;
    options.height = 80;
    options.vsync = false;
    auto created = SdlBackend::create(options);
    ASSERT_TRUE(created.ok()) << created.error().message;
    SdlBackend& backend = *created.value();
    EXPECT_EQ(backend.screenSize(), (Vec2{60, 80}));
    EXPECT_GT(backend.density(), 0.0f);
    Painter& p = backend.painter();
    p.beginFrame({0, 0, 0, 1});
    p.fillRect({0, 0, 60, 40}, {0, 1, 0, 1});  // lower half
    p.endFrame();
    testing_support::TempDir dir;
    const auto file = dir.path() / "window.png";
    ASSERT_TRUE(p.saveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* top = static_cast<const Uint8*>(rgba->pixels);
    const Uint8* bottom = top + 79 * rgba->pitch;
    EXPECT_EQ(top[1], 0);
    EXPECT_EQ(bottom[1], 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::vector<InputEvent> events;
    backend.pollEvents(events);  // nothing pending, nothing invented
    EXPECT_TRUE(events.empty());
    const double before = backend.now();
    backend.endFrameTiming();
    EXPECT_GT(backend.now(), before);
}

}  // namespace
}  // namespace platform
