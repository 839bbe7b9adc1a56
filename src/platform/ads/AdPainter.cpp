/*
 * Draws house adverts, either as a banner strip or as a full-screen interstitial, in rectangles
 * taken from AdLayout. Each drawing pushes a clip, fills its background, adds the picture and
 * texts, and pops every clip it pushed. The y axis points up, so stacked text moves down by
 * lowering y. Pictures come from a cache that fills on first use and is kept as long as the
 * painter, so an advert drawn on every frame has its file loaded at most once.
 */
#include "platform/ads/AdPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/io/Log.h"
#include "platform/render/Palette.h"

namespace platform {
namespace {

// By name, so that a package's theme may give them; these where it does not.
const Color bannerBackground = Palette::named("advertBanner", {0.12f, 0.14f, 0.19f, 1.0f});
const Color screenBackground = Palette::named("advertScreen", {0.07f, 0.09f, 0.13f, 1.0f});
const Color titleColor = Palette::named("advertTitle", {1.0f, 1.0f, 1.0f, 1.0f});
const Color bodyColor = Palette::named("advertBody", {0.80f, 0.83f, 0.88f, 1.0f});
const Color actionColor = Palette::named("advertAction", {0.12f, 0.40f, 0.80f, 1.0f});
const Color closeBackground = Palette::named("advertClose", {0.0f, 0.0f, 0.0f, 0.55f});

// Never below 1, so that a very low density or a tiny box cannot ask for type of size zero.
int fontPx(float px) {
    return std::max(1, static_cast<int>(std::lround(px)));
}

struct TextStyle {
    int sizePx = 1;
    Color color;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
};

void drawLayout(Painter& painter, const TextLayout& layout, const TextStyle& style,
                const Rect& box) {
    // TextDraw points at the layout instead of holding it, so the caller's layout must live until
    // this call returns.
    painter.drawText(TextDraw{&layout, style.sizePx, style.color, style.hAlign, style.vAlign}, box);
}

// A single line that fits the box's width; the rest of a longer text is left out.
void drawLine(Painter& painter, TextEngine& text, std::string_view line, const TextStyle& style,
              const Rect& box) {
    TextLayout layout = text.layout(line, style.sizePx, box.w);
    // The engine wraps at the box's width, so the first line is the part that fits; the others
    // would run into the banner's second line.
    if (layout.lines.size() > 1) {
        layout.lines.resize(1);
    }
    drawLayout(painter, layout, style, box);
}

// Wrapped text whose top edge is at `top`; returns the y of its bottom edge.
float drawBlock(Painter& painter, TextEngine& text, std::string_view block, const TextStyle& style,
                float x, float top, float width) {
    // The height is known only after wrapping, and the box is then hung below `top`: a block 60 px
    // high at top 800 covers 740 to 800 and returns 740.
    const TextLayout layout = text.layout(block, style.sizePx, width);
    const float h = layout.height();
    drawLayout(painter, layout, style, {x, top - h, width, h});
    return top - h;
}

// A banner's two lines in sp (the app has no font scale of its own, so sp are dp): never under
// 14 sp, so that a phone's banner stays readable; a tablet's taller banner has larger type.
struct BannerType {
    float titleSp = 16.0f;
    float bodySp = 14.0f;
};

BannerType bannerType(const AdLayout& layout, const Rect& banner) {
    const float tabletHeight = layout.dp(AdLayout::tabletBannerHeightDp);
    // The banner's height was rounded to whole pixels and this limit was not. At 162 dpi 90 dp is
    // 91.125 px but the banner is 91 px high; without the half pixel it would get the phone's
    // type.
    return banner.h >= tabletHeight - 0.5f ? BannerType{22.0f, 18.0f} : BannerType{};
}

}  // namespace

AdPainter::AdPainter(ResourceStore content, PictureLoader loader)
    : content_(std::move(content)), loader_(std::move(loader)) {}

void AdPainter::drawBanner(Painter& painter, TextEngine& text, const AdLayout& layout,
                           const Rect& banner, const HouseAdvert& advert) {
    const float pad = std::round(layout.dp(4.0f));
    painter.pushClip(banner);
    painter.fillRect(banner, bannerBackground);
    // Without a picture the text starts two pads in; with one, a pad stands before the picture and
    // two after it.
    float textX = banner.x + 2.0f * pad;
    if (const Picture* pic = picture(advert.picture)) {
        const float side = std::max(0.0f, banner.h - 2.0f * pad);
        drawPictureIn(painter, {banner.x + pad, banner.y + pad, side, side}, *pic);
        textX = banner.x + side + 3.0f * pad;
    }
    // At 480 dpi a 1080 x 150 px banner has a pad of 12 and a picture side of 126, so text starts
    // at 162 and is 1080 - 162 - 24 = 894 px wide.
    const float textW = std::max(0.0f, banner.x + banner.w - textX - 2.0f * pad);
    const float half = banner.h / 2.0f;
    const BannerType type = bannerType(layout, banner);
    // The title rests on the bottom of the upper half and the text hangs from the top of the lower
    // half, so the two lines meet at the middle whatever the banner's height.
    drawLine(painter, text, advert.title,
             {fontPx(layout.dp(type.titleSp)), titleColor, HAlign::Left, VAlign::Bottom},
             {textX, banner.y + half, textW, half - pad});
    drawLine(painter, text, advert.text,
             {fontPx(layout.dp(type.bodySp)), bodyColor, HAlign::Left, VAlign::Top},
             {textX, banner.y + pad, textW, half - pad});
    painter.popClip();
}

void AdPainter::drawInterstitial(Painter& painter, TextEngine& text, const AdLayout& layout,
                                 const HouseAdvert& advert) {
    const Rect screen = layout.fullScreen();
    painter.pushClip(screen);
    painter.fillRect(screen, screenBackground);
    const Rect pictureArea = layout.interstitialPictureArea();
    if (const Picture* pic = picture(advert.picture)) {
        drawPictureIn(painter, pictureArea, *pic);
    }
    const float margin = layout.dp(AdLayout::marginDp);
    const Rect action = layout.callToAction();
    const float textBottom = action.y + action.h + margin;
    // Limits the texts to the space between the action strip and the picture, so a long text is
    // cut off instead of running over the strip.
    painter.pushClip({0.0f, textBottom, screen.w, std::max(0.0f, pictureArea.y - textBottom)});
    float y = pictureArea.y - margin;
    y = drawBlock(painter, text, advert.title,
                  {fontPx(layout.dp(24.0f)), titleColor, HAlign::Center, VAlign::Top},
                  pictureArea.x, y, pictureArea.w);
    // Starts 12 dp under the title's last line, wherever its wrapping ended.
    drawBlock(painter, text, advert.text,
              {fontPx(layout.dp(16.0f)), bodyColor, HAlign::Center, VAlign::Top}, pictureArea.x,
              y - layout.dp(12.0f), pictureArea.w);
    // The action strip lies below the text clip, so that clip must go before the strip is drawn.
    painter.popClip();
    painter.fillRect(action, actionColor);
    drawLine(painter, text, callToActionText,
             {fontPx(layout.dp(18.0f)), titleColor, HAlign::Center, VAlign::Middle}, action);
    // Drawn last, so that no other part of the advert covers the button.
    const Rect close = layout.closeButton();
    painter.fillRect(close, closeBackground);
    drawLine(painter, text, closeText,
             {fontPx(close.h * 0.6f), titleColor, HAlign::Center, VAlign::Middle}, close);
    painter.popClip();
}

void AdPainter::drawPictureIn(Painter& painter, const Rect& box, const Picture& pic) {
    const Rect at =
        AdLayout::fit(box, static_cast<float>(pic.width()), static_cast<float>(pic.height()));
    // An empty fit means that the box or the picture has no area, so nothing is drawn.
    if (at.w > 0.0f && at.h > 0.0f) {
        painter.drawPicture(pic, at, Color{}, 0.0f);
    }
}

// The map owns the picture and entries are never removed, so the returned pointer stays valid as
// long as the painter.
const Picture* AdPainter::picture(const std::string& name) {
    if (name.empty()) {
        return nullptr;
    }
    auto found = pictures_.find(name);
    if (found != pictures_.end()) {
        return found->second.get();
    }
    std::shared_ptr<Picture> loaded;
    if (loader_) {
        if (auto path = content_.picturePath(name)) {
            loaded = loader_(*path);
            if (!loaded) {
                Log::warn("House advert picture cannot be loaded: " + path->string());
            }
        }
    }
    // Stores a null result too, so a missing picture is neither looked up nor warned about again
    // on later frames.
    return pictures_.emplace(name, std::move(loaded)).first->second.get();
}

}  // namespace platform
