#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/Result.h"
#include "platform/render/Backend.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {

class SdlPainter;
class TextDrawer;

struct HeadlessOptions {
    enum class Text { FixedMetric, Font };

    int width = 1080;  // pixels
    int height = 1920;
    float density = 420.0f;  // a typical phone's (dp: 1/160 inch)
    double frameSeconds = 1.0 / 60.0;
    Text text = Text::FixedMetric;
    std::filesystem::path fontFile;  // for Text::Font; empty: look in the known font folders
    // SIGTERM and SIGINT become a Quit event, as SDL makes them in a window (for the app; tests
    // leave the process's signals alone).
    bool quitOnSignals = false;
    // False: frames are laid out but not drawn (no pixels, no screenshots), for runs that only
    // look at the element tree and must be quick.
    bool paint = true;
};

// A backend without a window, for tests and scripted runs: frames are drawn by SDL's software
// renderer into an offscreen surface, the clock moves one fixed frame time per frame, and input
// comes only from inject() (and, with quitOnSignals, from SIGTERM and SIGINT).
class HeadlessBackend : public Backend {
public:
    // An error when the surface cannot be made, or Text::Font finds no font.
    static Result<std::unique_ptr<HeadlessBackend>> create(const HeadlessOptions& options);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    Vec2 screenSize() const override;
    float density() const override { return options_.density; }
    void pollEvents(std::vector<InputEvent>& out) override;
    Painter& painter() override;
    TextEngine& text() override { return *textEngine_; }
    std::shared_ptr<Picture> loadPicture(const std::filesystem::path& file) override;
    bool openUrl(const std::string& url) override;
    double now() const override;
    void endFrameTiming() override;

    // Queued for the next pollEvents.
    void inject(const InputEvent& event);
    // The screen turns or its window is resized: a new surface of that size, and a resize
    // event for the next pollEvents.
    Status resize(int width, int height);
    bool resizeScreen(int width, int height) override {
        return static_cast<bool>(resize(width, height));
    }
    // Another screen's density, seen with the next resize (a window moved to another display).
    void setDensity(float density) { options_.density = density; }
    // What the system would say of dark colours (a browser's prefers-color-scheme).
    void setPrefersDarkColours(bool dark) { prefersDark_ = dark; }
    bool prefersDarkColours() const override { return prefersDark_; }
    double frameSeconds() const { return options_.frameSeconds; }
    std::uint64_t frameCount() const { return frames_; }
    // The rendered pixels, ARGB8888, rows from the top.
    const SDL_Surface& surface() const { return *surface_; }
    // The colour of one pixel, x and y from the top-left as in a screenshot.
    Color pixelAt(int x, int y) const;

private:
    bool prefersDark_ = false;
    explicit HeadlessBackend(const HeadlessOptions& options);
    Status setUp();
    TextDrawer& drawer();

    HeadlessOptions options_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextEngine> textEngine_;
    std::unique_ptr<TextDrawer> ownedDrawer_;
    std::unique_ptr<SdlPainter> painter_;
    std::unique_ptr<Painter> blank_;  // used instead of painter_ when frames are not drawn
    std::deque<InputEvent> pending_;
    std::uint64_t frames_ = 0;
};

}  // namespace platform
