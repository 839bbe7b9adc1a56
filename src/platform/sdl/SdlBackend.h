#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/Result.h"
#include "platform/render/Backend.h"
#include "platform/sdl/SdlInput.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

class SdlPainter;
class TextDrawer;

struct SdlWindowOptions {
    std::string title = "Exam Practice";
    int width = 540;  // window coordinates; the drawable may be larger on HiDPI screens
    int height = 960;
    float density = 0.0f;            // dots per inch as a phone counts them; 0: the display's
    std::filesystem::path fontFile;  // empty: look in the known font folders
    std::filesystem::path contentDir;
    bool vsync = true;
};

// A resizable, HiDPI-aware window with an SDL_Renderer, SDL_ttf text and SDL_image pictures.
class SdlBackend : public Backend {
public:
    // An error when there is no display or the window cannot be made.
    static Result<std::unique_ptr<SdlBackend>> create(const SdlWindowOptions& options);
    // Whether a display server is there to talk to (X11 or Wayland on desktop Linux).
    static bool displayAvailable();
    // A message box with one OK button over the app's window, waiting for the user; false
    // when none can be shown.
    bool showError(const std::string& text);
    // A URL that is handed to the system's opener: "scheme:rest", the scheme a letter and then
    // letters, digits, "+", "-" or "."; no spaces or control characters anywhere. Anything else
    // could reach the opener as one of its options or as a file name.
    static bool isOpenableUrl(std::string_view url);

    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Vec2 screenSize() const override;
    float density() const override;
    void pollEvents(std::vector<InputEvent>& out) override;
    Painter& painter() override;
    TextEngine& text() override { return *textEngine_; }
    std::shared_ptr<Picture> loadPicture(const std::filesystem::path& file) override;
    bool openUrl(const std::string& url) override;
    double now() const override;
    void endFrameTiming() override;
    void waitForEvents(double seconds) override;
    bool resizeScreen(int width, int height) override;

private:
    SdlBackend(SDL_Window* window, SDL_Renderer* renderer);
    void setUpText(const SdlWindowOptions& options);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<TextEngine> textEngine_;
    TextDrawer* textDrawer_ = nullptr;
    std::unique_ptr<TextDrawer> ownedDrawer_;
    std::unique_ptr<SdlPainter> painter_;
    SdlInput input_;
    std::uint64_t start_;
    std::uint64_t lastFrame_;
    float densityOverride_ = 0.0f;
};

}  // namespace platform
