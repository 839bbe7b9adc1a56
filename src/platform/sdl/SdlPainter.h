#pragma once

#include <SDL_blendmode.h>

#include <filesystem>
#include <vector>

#include "platform/render/Backend.h"
#include "platform/sdl/SdlPicture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class TextDrawer;

// The painter over an SDL_Renderer, for a window and for an offscreen surface alike. Takes
// y-up screen rectangles and flips them into SDL's y-down pixels. With a frame texture, every
// frame is drawn into it and copied to the window at endFrame, so that a screenshot can read
// the last frame at any time.
class SdlPainter : public Painter {
public:
    enum class Target { Renderer, FrameTexture };

    SdlPainter(SDL_Renderer* renderer, TextDrawer& text, Target target);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    void beginFrame(Color clear) override;
    void beginCoveredFrame(Color clear) override;
    void fillRect(const Rect& rect, Color color) override;
    void drawPicture(const Picture& picture, const Rect& rect, Color tint,
                     float rotationDeg) override;
    void drawText(const TextDraw& text, const Rect& box) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    void endFrame() override;
    // Stands for this painter's renderer in the textures pictures make for it.
    const SdlPicture::RendererToken& token() const { return token_; }
    bool saveScreenshot(const std::filesystem::path& pngFile) override;

    // Output size in pixels; follows the window after a resize.
    Vec2 outputSize() const;
    // Shows the last frame again (the window was uncovered) without drawing it anew.
    void presentAgain();

private:
    struct PixelRect {
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

    PixelRect toPixels(const Rect& rect) const;
    bool visible(const PixelRect& r) const;
    void applyClip();
    void ensureFrameTexture();
    void setDrawColor(Color color);
    void setBlend(SDL_BlendMode mode);

    SDL_Renderer* renderer_;
    TextDrawer& text_;
    Target target_;
    SdlPicture::RendererToken token_;
    SDL_Texture* frame_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<PixelRect> clips_;
    SDL_BlendMode blend_ = SDL_BLENDMODE_INVALID;
    bool software_ = false;  // pictures are scaled ahead (SdlPicture::scaledFor)
};

}  // namespace platform
