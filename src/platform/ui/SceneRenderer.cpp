#include "platform/ui/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/Palette.h"
#include "platform/ui/ChartView.h"
#include "platform/ui/ControlStates.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {

bool covers(const Rect& r, const Rect& area) {
    return r.x <= area.x && r.y <= area.y && r.x + r.w >= area.x + area.w &&
           r.y + r.h >= area.y + area.h;
}

// A plain opaque colour fill, which hides whatever was drawn under its rectangle.
bool opaqueFill(const Element& e, const Palette* palette) {
    if ((e.kinds() & kImageKind) == 0) {
        return false;
    }
    for (const auto& component : e.components()) {
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            const float alpha = palette ? palette->resolve(image->color()).a : image->color().a;
            if (!image->hidden() && !image->picture() && alpha >= 1.0f) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void SceneRenderer::render(Scene& scene, Painter& painter, Color clear, const Palette* palette) {
    painter_ = &painter;
    palette_ = palette;
    borderPx_ = std::max(1.0f, std::round(kBorderUnits * scene.canvasScale()));
    const float dp = scene.density() / 160.0f;
    ringPx_ = std::max(2.0f, std::round(kFocusRingDp * dp));
    haloPx_ = std::max(1.0f, std::round(kFocusHaloDp * dp));
    fade_ = 1.0f;
    pressedLayer_ = states_.pressed;
    if (const auto* slider = pressedLayer_ ? pressedLayer_->get<Slider>() : nullptr;
        slider && slider->handle()) {
        pressedLayer_ = slider->handle();  // the part the finger holds
    }
    drawn_ = 0;
    overlays_.clear();
    covers_.clear();
    const Rect screen{0.0f, 0.0f, scene.screenPixels().x, scene.screenPixels().y};
    minCoverArea_ = screen.w * screen.h / kCoverFraction;
    sequence_ = 0;
    for (const auto& root : scene.roots()) {
        findCovers(*root, screen, false);
    }
    // Under a fill of the whole screen the clear would never show.
    const bool covered = std::any_of(covers_.begin(), covers_.end(),
                                     [&](const Cover& c) { return covers(c.area, screen); });
    covered ? painter.beginCoveredFrame(clear) : painter.beginFrame(clear);
    sequence_ = 0;
    culling_ = true;
    for (const auto& root : scene.roots()) {
        draw(*root, screen, nullptr);
    }
    culling_ = false;
    std::stable_sort(overlays_.begin(), overlays_.end(), [](const Overlay& a, const Overlay& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    for (std::size_t i = 0; i < overlays_.size(); ++i) {
        draw(*overlays_[i].element, screen, overlays_[i].element);
    }
    painter.endFrame();
}

void SceneRenderer::draw(Element& e, const Rect& clip, const Element* overlayRoot) {
    if (!e.activeSelf()) {
        return;
    }
    if (&e != overlayRoot) {
        if (const auto* overlay = e.getKind<OverlayLayer>()) {
            overlays_.push_back({overlay->order(), overlays_.size(), &e});
            return;
        }
    }
    const float outer = fade_;
    if (drawnDisabled(e)) {
        fade_ = kDisabledOpacity;
    }
    drawElement(e, clip, overlayRoot);
    fade_ = outer;
    drawStateLayers(e);
}

// Over the control and what it holds, within its parent's clip.
void SceneRenderer::drawStateLayers(const Element& e) {
    if (&e == pressedLayer_) {
        painter_->fillRect(e.screenRect(), Palette::named("pressed", {0.0f, 0.0f, 0.0f, 0.12f}));
    }
    if (&e == states_.focused) {
        const Rect r = e.screenRect();
        const Rect halo{r.x - haloPx_, r.y - haloPx_, r.w + 2 * haloPx_, r.h + 2 * haloPx_};
        const Rect ring{halo.x - ringPx_, halo.y - ringPx_, halo.w + 2 * ringPx_,
                        halo.h + 2 * ringPx_};
        drawFrame(halo, haloPx_, Palette::named("focusHalo", {1.0f, 1.0f, 1.0f, 1.0f}));
        drawFrame(ring, ringPx_, Palette::named("focus", {0.1f, 0.23f, 0.6f, 1.0f}));
    }
}

Color SceneRenderer::faded(Color c) const {
    if (fade_ >= 1.0f) {
        return c;
    }
    Color shown = palette_ ? palette_->resolve(c) : c;
    shown.slot = 0;
    shown.a *= fade_;
    return shown;
}

void SceneRenderer::drawElement(Element& e, const Rect& clip, const Element* overlayRoot) {
    const Rect r = e.screenRect();
    const bool visible = r.intersects(clip);
    const std::size_t sequence = sequence_++;
    if (visible && !(culling_ && hidden(e, clip, sequence))) {
        drawGraphics(e, clip, sequence);
    }
    if (e.childCount() == 0) {
        return;
    }
    if (!e.clipsChildren()) {
        for (const auto& child : e.children()) {
            draw(*child, clip, overlayRoot);
        }
        return;
    }
    if (!visible) {
        return;
    }
    const Rect inner = intersection(r, clip);
    painter_->pushClip(inner);
    for (const auto& child : e.children()) {
        draw(*child, inner, overlayRoot);
    }
    painter_->popClip();
}

// The same walk as draw(), clips included and elements numbered alike, without drawing;
// overlays are not looked into.
void SceneRenderer::findCovers(const Element& e, const Rect& clip, bool faded) {
    if (!e.activeSelf() || e.getKind<OverlayLayer>() != nullptr) {
        return;
    }
    faded = faded || drawnDisabled(e);  // drawn see-through
    const Rect r = e.screenRect();
    const std::size_t sequence = sequence_++;
    const Rect seen = intersection(r, clip);
    if (!faded && seen.w * seen.h >= minCoverArea_ && covers_.size() < kMaxCovers &&
        opaqueFill(e, palette_)) {
        covers_.push_back({sequence, seen});
    }
    if (e.clipsChildren()) {
        if (!r.intersects(clip)) {
            return;
        }
        for (const auto& child : e.children()) {
            findCovers(*child, seen, faded);
        }
        return;
    }
    for (const auto& child : e.children()) {
        findCovers(*child, clip, faded);
    }
}

// Whether an opaque fill drawn after this element hides all it can draw within its clip. A
// label's lines may stand out of its box (below an overfull box, sideways when aligned), so its
// extent is the whole width of the clip and the height of its box or of its lines; a turned
// element is never taken as hidden.
bool SceneRenderer::hidden(const Element& e, const Rect& clip, std::size_t sequence) const {
    if (covers_.empty() || covers_.back().sequence <= sequence ||
        (e.kinds() & (kImageKind | kLabelKind | kChartKind)) == 0 ||
        e.transform().rotationZ != 0.0f) {
        return false;
    }
    Rect extent = e.screenRect();
    if ((e.kinds() & kLabelKind) != 0) {
        for (const auto& component : e.components()) {
            if (const auto* label = dynamic_cast<const Label*>(component.get())) {
                const float block = label->textLayout().height();
                if (block > extent.h) {
                    extent.y -= block - extent.h;  // y up: an overfull box grows both ways
                    extent.h += 2.0f * (block - extent.h);
                }
            }
        }
        extent.x = clip.x;
        extent.w = clip.w;
    }
    const Rect seen = intersection(extent, clip);
    for (auto it = covers_.rbegin(); it != covers_.rend() && it->sequence > sequence; ++it) {
        if (covers(it->area, seen)) {
            return true;
        }
    }
    return false;
}

void SceneRenderer::drawBorder(const Rect& r, Color color) {
    drawFrame(r, borderPx_, color);
}

void SceneRenderer::drawFrame(const Rect& r, float thickness, Color color) {
    const float t = std::min({thickness, r.w / 2, r.h / 2});
    painter_->fillRect({r.x, r.y + r.h - t, r.w, t}, color);
    painter_->fillRect({r.x, r.y, r.w, t}, color);
    painter_->fillRect({r.x, r.y + t, t, r.h - 2 * t}, color);
    painter_->fillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color);
}

// Cuts `cut` out of each piece, keeping what lies outside it. A piece keeps one pixel of the cut
// along each new edge: that pixel is painted over anyway, and no rounding can leave a seam.
void SceneRenderer::subtract(std::vector<Rect>& pieces, const Rect& cut) {
    std::vector<Rect> out;
    for (const Rect& p : pieces) {
        if (!p.intersects(cut)) {
            out.push_back(p);
            continue;
        }
        const float x0 = p.x;
        const float x1 = p.x + p.w;
        const float y0 = p.y;
        const float y1 = p.y + p.h;
        // An edge of the cut inside the piece moves one pixel into the cut; one on or past
        // the piece's edge leaves nothing on that side.
        const float cx0 = cut.x <= x0 ? x0 : std::min(x1, cut.x + 1.0f);
        const float cx1 = cut.x + cut.w >= x1 ? x1 : std::max(x0, cut.x + cut.w - 1.0f);
        const float cy0 = cut.y <= y0 ? y0 : std::min(y1, cut.y + 1.0f);
        const float cy1 = cut.y + cut.h >= y1 ? y1 : std::max(y0, cut.y + cut.h - 1.0f);
        if (cx0 >= cx1 || cy0 >= cy1) {
            out.push_back(p);  // too thin a cut to bother
            continue;
        }
        if (cy0 > y0) {
            out.push_back({x0, y0, x1 - x0, cy0 - y0});
        }
        if (cy1 < y1) {
            out.push_back({x0, cy1, x1 - x0, y1 - cy1});
        }
        if (cx0 > x0) {
            out.push_back({x0, cy0, cx0 - x0, cy1 - cy0});
        }
        if (cx1 < x1) {
            out.push_back({cx1, cy0, x1 - cx1, cy1 - cy0});
        }
    }
    pieces = std::move(out);
}

// A large plain fill is painted only where no opaque fill drawn after it lies; small fills and
// fills cut into too many pieces are painted whole.
void SceneRenderer::fillUncovered(const Element& e, const Rect& clip, std::size_t sequence,
                                  Color color) {
    const Rect r = e.screenRect();
    const Rect seen = intersection(r, clip);
    if (!culling_ || seen.w * seen.h < minCoverArea_ || covers_.empty() ||
        covers_.back().sequence <= sequence) {
        painter_->fillRect(r, color);
        return;
    }
    std::vector<Rect> pieces{seen};
    for (const Cover& cover : covers_) {
        if (cover.sequence > sequence && cover.area.intersects(seen)) {
            subtract(pieces, cover.area);
            if (pieces.size() > kMaxPieces) {
                painter_->fillRect(r, color);
                return;
            }
        }
    }
    for (const Rect& piece : pieces) {
        painter_->fillRect(piece, color);
    }
}

void SceneRenderer::drawGraphics(const Element& e, const Rect& clip, std::size_t sequence) {
    if ((e.kinds() & (kImageKind | kLabelKind | kChartKind)) == 0) {
        return;
    }
    const Toggle* selected = selectedToggle(e);
    for (const auto& component : e.components()) {
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            const Color color =
                selected && !image->picture() ? selected->selectedFill() : image->color();
            const float alpha = palette_ ? palette_->resolve(color).a : color.a;
            if (image->hidden() || alpha <= 0.0f) {
                continue;
            }
            ++drawn_;
            if (image->picture() && image->plate().a > 0.0f) {
                painter_->fillRect(e.screenRect(), faded(image->plate()));
            }
            if (image->picture()) {
                painter_->drawPicture(*image->picture(), e.screenRect(), faded(color),
                                      e.transform().rotationZ);
            } else {
                fillUncovered(e, clip, sequence, faded(color));
            }
            if (image->border().a > 0.0f) {
                drawBorder(e.screenRect(), faded(image->border()));
            }
        } else if (const auto* label = dynamic_cast<const Label*>(component.get())) {
            if (label->hidden() || label->text().empty()) {
                continue;
            }
            ++drawn_;
            const TextDraw text{&label->textLayout(), label->pixelFontSize(), faded(label->color()),
                                label->hAlign(), label->vAlign()};
            painter_->drawText(text, e.screenRect());
        } else if (const auto* chart = dynamic_cast<const ChartView*>(component.get())) {
            ++drawn_;
            chart->paint(*painter_, e.screenRect());
        }
    }
}

}  // namespace platform
