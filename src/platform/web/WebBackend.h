#pragma once

#include <vector>

#include "platform/render/Backend.h"
#include "platform/web/WebPainter.h"
#include "platform/web/WebText.h"

namespace platform {

// The browser as a backend: the page's host feeds it input, the canvas size and the clock, and
// draws the command buffer that its painter submits once per frame.
class WebBackend : public Backend {
public:
    WebBackend();

    Vec2 screenSize() const override { return size_; }
    float density() const override { return dpi_; }
    void pollEvents(std::vector<InputEvent>& out) override;
    Painter& painter() override { return painter_; }
    TextEngine& text() override { return text_; }
    std::shared_ptr<Picture> loadPicture(const std::filesystem::path& file) override;
    bool openUrl(const std::string& url) override;
    double now() const override { return now_; }
    void endFrameTiming() override;

    // From the host: a pointer in canvas pixels with the origin at the top-left.
    void pointer(PointerPhase phase, int id, float x, float yFromTop);
    void key(std::string text, bool shift = false);
    void resize(float widthPx, float heightPx, float devicePixelRatio);
    void quit();
    // The page's clock in seconds; ignored while a fixed frame time runs (scripts).
    void setClock(double seconds);
    // Frames of a fixed length (a script's run) instead of the page's clock; 0 ends them.
    void setFixedFrame(double seconds) { fixedFrame_ = seconds; }
    bool hasPendingInput() const { return !events_.empty(); }
    // A finger or button lifted, or a key: input that may have changed an answer.
    bool hasPendingRelease() const;
    // From the host: whether the page's prefers-color-scheme is dark, at start and on a change.
    void setPrefersDarkColours(bool dark) { prefersDark_ = dark; }
    bool prefersDarkColours() const override { return prefersDark_; }

private:
    WebText text_;
    WebPainter painter_;
    std::vector<InputEvent> events_;
    Vec2 size_{390.0f, 844.0f};
    float dpi_ = 160.0f;
    double now_ = 0.0;
    double fixedFrame_ = 0.0;
    bool prefersDark_ = false;
};

}  // namespace platform
