/*
 * Draws rectangles, pictures and text through an SDL_Renderer. A frame starts by choosing the
 * target, reading the output size and resetting clips and blending; the draws then turn y-up
 * rectangles into whole y-down pixels and skip what falls outside the current clip, and endFrame()
 * shows the result. The y flip in every draw rests on height_, which is refreshed as a frame
 * begins, so drawing belongs between beginFrame() or beginCoveredFrame() and endFrame(). If no
 * frame texture can be made, the painter goes over to drawing straight to the renderer.
 */
#include "platform/sdl/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/io/Log.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/SdlColor.h"
#include "platform/sdl/TextDrawer.h"

namespace platform {
namespace {

int px(float v) {
    return static_cast<int>(std::lround(v));
}

SDL_Rect toSdlRect(int x0, int y0, int x1, int y1) {
    return {x0, y0, x1 - x0, y1 - y0};
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace

// The renderer is not owned. token_ shares only a pointer to it, and pictures hold the token
// weakly, so it expires with this painter.
SdlPainter::SdlPainter(SDL_Renderer* renderer, TextDrawer& text, Target target)
    : renderer_(renderer),
      text_(text),
      target_(target),
      token_(std::make_shared<SDL_Renderer*>(renderer)) {
    text_.setRenderer(renderer_);
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    SDL_RendererInfo info{};
    software_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The renderer must still exist here: SDL_DestroyRenderer frees its textures, and frame_ would
// then be destroyed twice.
SdlPainter::~SdlPainter() {
    if (frame_ != nullptr) {
        SDL_DestroyTexture(frame_);
    }
}

Vec2 SdlPainter::outputSize() const {
    int w = 0;
    int h = 0;
    // With a texture as target SDL reports that texture's size, so the target is set aside for the
    // query and put back afterwards. This makes the call usable in the middle of a frame.
    SDL_Texture* current = SDL_GetRenderTarget(renderer_);
    if (current != nullptr) {
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (current != nullptr) {
        SDL_SetRenderTarget(renderer_, current);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlPainter::ensureFrameTexture() {
    int w = 0;
    int h = 0;
    if (frame_ != nullptr && SDL_QueryTexture(frame_, nullptr, nullptr, &w, &h) == 0 &&
        w == width_ && h == height_) {
        return;
    }
    if (frame_ != nullptr) {
        SDL_DestroyTexture(frame_);
    }
    // SDL refuses a texture with a side of zero, hence the least size of 1 x 1.
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                               std::max(width_, 1), std::max(height_, 1));
    if (frame_ == nullptr) {
        Log::warn(std::string("No frame texture, drawing to the window: ") + SDL_GetError());
        // The change is for good: later frames no longer try for a texture, and presentAgain()
        // does nothing.
        target_ = Target::Renderer;
    }
}

// beginCoveredFrame() leaves the clear colour as the draw colour, which is what SDL_RenderClear
// fills with.
void SdlPainter::beginFrame(Color clear) {
    beginCoveredFrame(clear);
    SDL_RenderClear(renderer_);
}

// A full-screen clear costs as much as the opaque fill drawn over it.
void SdlPainter::beginCoveredFrame(Color clear) {
    // The size query below must see the window; with last frame's texture still bound it would
    // report the old size and miss a resize.
    if (target_ == Target::FrameTexture) {
        SDL_SetRenderTarget(renderer_, nullptr);
    }
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    if (target_ == Target::FrameTexture) {
        ensureFrameTexture();
        // When the texture could not be made, frame_ is null, which selects the window itself.
        SDL_SetRenderTarget(renderer_, frame_);
    }
    text_.beginFrame();
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    setBlend(SDL_BLENDMODE_BLEND);
    setDrawColor(clear);
}

// Edges are rounded, not sizes, so rectangles that share an edge meet without a gap or an overlap.
// At height_ 100, y = 10.4 and h = 20 give a bottom edge of 100 - 10 = 90 and a top edge of 100 -
// 30 = 70.
SdlPainter::PixelRect SdlPainter::toPixels(const Rect& rect) const {
    return {px(rect.x), height_ - px(rect.y + rect.h), px(rect.x + rect.w), height_ - px(rect.y)};
}

// Right and bottom edges are exclusive: a rectangle ending at x = 50 does not touch a clip
// starting at 50.
bool SdlPainter::visible(const PixelRect& r) const {
    const PixelRect bounds = clips_.empty() ? PixelRect{0, 0, width_, height_} : clips_.back();
    return !r.empty() && r.x0 < bounds.x1 && bounds.x0 < r.x1 && r.y0 < bounds.y1 &&
           bounds.y0 < r.y1;
}

void SdlPainter::setDrawColor(Color color) {
    const SDL_Color c = sdlcolor::toSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
}

// blend_ mirrors the renderer's draw mode to save calls. Code that sets the mode by another way
// must make blend_ invalid, as drawText() does, or a needed change would be skipped.
void SdlPainter::setBlend(SDL_BlendMode mode) {
    if (mode != blend_) {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
        blend_ = mode;
    }
}

void SdlPainter::fillRect(const Rect& rect, Color color) {
    const PixelRect r = toPixels(rect);
    if (!visible(r) || color.a <= 0.0f) {
        return;
    }
    setDrawColor(color);
    // Opaque fills need no blending, which the software renderer does pixel by pixel.
    setBlend(sdlcolor::toByte(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect sdlRect = toSdlRect(r.x0, r.y0, r.x1, r.y1);
    SDL_RenderFillRect(renderer_, &sdlRect);
}

void SdlPainter::drawPicture(const Picture& picture, const Rect& rect, Color tint,
                             float rotationDeg) {
    const auto* sdlPicture = dynamic_cast<const SdlPicture*>(&picture);
    const PixelRect r = toPixels(rect);
    // Full turns count as straight: 360 and -720 both leave 0. A turned picture is not culled by
    // its rectangle, because its corners can reach beyond it.
    const bool rotated = std::fmod(rotationDeg, 360.0f) != 0.0f;
    if (sdlPicture == nullptr || r.empty() || (!rotated && !visible(r)) ||
        (!clips_.empty() && clips_.back().empty())) {
        return;
    }
    const SDL_Rect dst = toSdlRect(r.x0, r.y0, r.x1, r.y1);
    SDL_Texture* texture = nullptr;
    if (software_ && !rotated && (dst.w != picture.width() || dst.h != picture.height())) {
        // Scaled once per size: the software renderer would scale it on every draw (a graphics
        // card scales for nothing). A picture larger than two screens is scaled as it is drawn.
        texture = sdlPicture->scaledFor(token_, dst.w, dst.h,
                                        2LL * std::max(width_, 1) * std::max(height_, 1));
    }
    if (texture == nullptr) {
        texture = sdlPicture->textureFor(token_);
    }
    if (texture == nullptr) {
        return;
    }
    const SDL_Color c = sdlcolor::toSdl(tint);
    // Tint, alpha and blend mode stay on the texture, which other draws of the same picture share,
    // so they are set anew for each draw.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // An opaque picture drawn straight needs no blending; a turned one has transparent corners.
    const bool opaque = !sdlPicture->hasAlpha() && c.a == 255 && !rotated;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (rotated) {
        // SDL turns clockwise on its y-down screen; ours is counter-clockwise with y up.
        SDL_RenderCopyEx(renderer_, texture, nullptr, &dst, -rotationDeg, nullptr, SDL_FLIP_NONE);
    } else {
        SDL_RenderCopy(renderer_, texture, nullptr, &dst);
    }
}

void SdlPainter::drawText(const TextDraw& text, const Rect& box) {
    if (text.layout == nullptr || text.color.a <= 0.0f) {
        return;
    }
    const TextLayout& layout = *text.layout;
    const float blockHeight = layout.height();
    float blockTop = box.y + box.h;  // y-up
    if (text.vAlign == VAlign::Middle) {
        // For a box at y = 100 with h = 50 and a block 20 high, the top is 100 + 35 = 135, which
        // leaves 15 above and 15 below. A block taller than its box sticks out equally at both
        // ends.
        blockTop = box.y + (box.h + blockHeight) / 2.0f;
    } else if (text.vAlign == VAlign::Bottom) {
        blockTop = box.y + blockHeight;
    }
    LineDraw line;
    line.fontSizePx = text.fontSizePx;
    line.color = text.color;
    line.align = text.hAlign;
    line.left = box.x;
    line.right = box.x + box.w;
    const float top = static_cast<float>(height_) - blockTop;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        line.top = top + layout.lineHeight * static_cast<float>(i);
        // Only the height is culled: an aligned line may stick out of its box sideways.
        const PixelRect extent{0, px(line.top), width_,
                               px(line.top + std::max(layout.lineHeight, 1.0f))};
        if (layout.lines[i].empty() || !visible(extent)) {
            continue;
        }
        line.text = layout.lines[i];
        text_.drawLine(line);
    }
    blend_ = SDL_BLENDMODE_INVALID;  // the text drawer may have set its own
}

void SdlPainter::pushClip(const Rect& rect) {
    PixelRect r = toPixels(rect);
    const PixelRect outer = clips_.empty() ? PixelRect{0, 0, width_, height_} : clips_.back();
    // A nested clip can only shrink: 50..150 inside 0..100 becomes 50..100. Clips that do not meet
    // give an end at or before the start, which empty() reports; such a clip is still pushed so
    // that its popClip() finds it.
    r = {std::max(r.x0, outer.x0), std::max(r.y0, outer.y0), std::min(r.x1, outer.x1),
         std::min(r.y1, outer.y1)};
    clips_.push_back(r);
    applyClip();
}

// A pop without a push is harmless to the stack and just leaves clipping off.
void SdlPainter::popClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    applyClip();
}

void SdlPainter::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // An empty clip draws nothing: visible() refuses every draw, so the SDL rect is moot.
    const PixelRect& r = clips_.back();
    const SDL_Rect clip = r.empty() ? SDL_Rect{0, 0, 0, 0} : toSdlRect(r.x0, r.y0, r.x1, r.y1);
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlPainter::endFrame() {
    if (target_ == Target::FrameTexture && frame_ != nullptr) {
        SDL_SetRenderTarget(renderer_, nullptr);
        // A clip left over from the frame would otherwise crop the copy to the window.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

// Once presented, a window's back buffer need not keep its contents, so only a frame texture can
// be shown again; endFrame() merely copies it once more.
void SdlPainter::presentAgain() {
    if (target_ == Target::FrameTexture && frame_ != nullptr) {
        endFrame();
    }
}

// Reads the frame texture if there is one, otherwise whatever the current target holds. Without a
// texture, a window is therefore best read before endFrame() presents it.
bool SdlPainter::saveScreenshot(const std::filesystem::path& pngFile) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (target_ == Target::FrameTexture && frame_ != nullptr) {
        SDL_SetRenderTarget(renderer_, frame_);
    }
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (frame_ != nullptr && target_ == Target::FrameTexture) {
        w = width_;
        h = height_;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any machine.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> shot(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    bool saved = shot != nullptr && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                         shot->pixels, shot->pitch) == 0;
    // Put back before the result is looked at, so that a failed read does not leave the target
    // changed.
    SDL_SetRenderTarget(renderer_, previous);
    if (!saved) {
        Log::warn("Cannot save screenshot " + pngFile.string() + ": " + SDL_GetError());
        return false;
    }
    const Status written =
        PictureCodec::writePng(pngFile, shot->w, shot->h, shot->pixels, shot->pitch);
    if (!written) {
        Log::warn("Cannot save screenshot " + pngFile.string() + ": " + written.message());
    }
    return written.ok();
}

}  // namespace platform
