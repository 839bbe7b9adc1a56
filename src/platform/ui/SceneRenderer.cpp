#include "platform/ui/SceneRenderer.h"

#include <algorithm>

#include "platform/ui/ChartView.h"
#include "platform/ui/Element.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/Scene.h"

namespace platform {
namespace {

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w);
    const float y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool overlaps(const Rect& r, const Rect& clip) {
    return r.x < clip.x + clip.w && clip.x < r.x + r.w && r.y < clip.y + clip.h &&
           clip.y < r.y + r.h;
}

}  // namespace

void SceneRenderer::render(Scene& scene, Painter& painter, Color clear) {
    painter_ = &painter;
    drawn_ = 0;
    overlays_.clear();
    const Rect screen{0.0f, 0.0f, scene.screenPixels().x, scene.screenPixels().y};
    cover_ = nullptr;
    for (const auto& root : scene.roots()) {
        cover_ = lastCover(*root, screen, screen, cover_);
    }
    cover_ ? painter.beginCoveredFrame(clear) : painter.beginFrame(clear);
    for (const auto& root : scene.roots()) {
        draw(*root, screen, nullptr);
    }
    cover_ = nullptr;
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
    const Rect r = e.screenRect();
    const bool visible = overlaps(r, clip);
    if (&e == cover_) {
        cover_ = nullptr;
    }
    if (visible && cover_ == nullptr) {
        drawGraphics(e);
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

namespace {

bool covers(const Rect& r, const Rect& area) {
    return r.x <= area.x && r.y <= area.y && r.x + r.w >= area.x + area.w &&
           r.y + r.h >= area.y + area.h;
}

// A plain opaque colour fill, which hides whatever was drawn under its rectangle.
bool opaqueFill(const Element& e) {
    if ((e.kinds() & kImageKind) == 0) {
        return false;
    }
    for (const auto& component : e.components()) {
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            if (!image->hidden() && !image->picture() && image->color().a >= 1.0f) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// The same walk as draw(), clips included, without drawing; overlays are not looked into.
const Element* SceneRenderer::lastCover(const Element& e, const Rect& clip, const Rect& screen,
                                        const Element* found) const {
    if (!e.activeSelf() || e.getKind<OverlayLayer>() != nullptr) {
        return found;
    }
    const Rect r = e.screenRect();
    if (clip == screen && covers(r, screen) && opaqueFill(e)) {
        found = &e;
    }
    if (e.clipsChildren()) {
        if (!overlaps(r, clip)) {
            return found;
        }
        const Rect inner = intersection(r, clip);
        for (const auto& child : e.children()) {
            found = lastCover(*child, inner, screen, found);
        }
        return found;
    }
    for (const auto& child : e.children()) {
        found = lastCover(*child, clip, screen, found);
    }
    return found;
}

void SceneRenderer::drawGraphics(const Element& e) {
    if ((e.kinds() & (kImageKind | kLabelKind | kChartKind)) == 0) {
        return;
    }
    for (const auto& component : e.components()) {
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            if (image->hidden() || image->color().a <= 0.0f) {
                continue;
            }
            ++drawn_;
            if (image->picture()) {
                painter_->drawPicture(*image->picture(), e.screenRect(), image->color(),
                                      e.transform().rotationZ);
            } else {
                painter_->fillRect(e.screenRect(), image->color());
            }
        } else if (const auto* label = dynamic_cast<const Label*>(component.get())) {
            if (label->hidden() || label->text().empty()) {
                continue;
            }
            ++drawn_;
            const TextDraw text{&label->textLayout(), label->pixelFontSize(), label->color(),
                                label->hAlign(), label->vAlign()};
            painter_->drawText(text, e.screenRect());
        } else if (const auto* chart = dynamic_cast<const ChartView*>(component.get())) {
            ++drawn_;
            chart->paint(*painter_, e.screenRect());
        }
    }
}

}  // namespace platform
