/*
 * Keeps a label's text and look apart from its laid-out lines, which are computed only when a
 * layout pass asks for them. Setters that can move line breaks discard the lines and mark the
 * layout dirty, while colour, alignment and hiding only report a change.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ComponentType.h"

namespace platform {

void Label::describe(ComponentDescriber<Label>& d) {
    d.field("text", &Label::setText)
        .length("fontSize", &Label::setFontSize)
        .choice("textStyle", &Label::setTextStyle, kTextStyleNames)
        .field("color", &Label::setColor)
        .choice(
            "align", [](Label& l, HAlign h) { l.setAlignment(h, l.vAlign()); }, kHAlignNames)
        .choice(
            "valign", [](Label& l, VAlign v) { l.setAlignment(l.hAlign(), v); }, kVAlignNames)
        .field("wrap", &Label::setWraps)
        .field("takesHits", &Label::setTakesHits);
}

std::string_view Label::laidOutPart(std::string_view text) {
    if (text.size() <= kMaxLaidOutBytes) {
        return text;
    }
    std::size_t cut = kMaxLaidOutBytes;
    // Bytes of the form 10xxxxxx continue a code point. If a three-byte one starts at 1048575, the
    // cut steps back from 1048576 to 1048575 and leaves that character out whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0U) == 0x80U) {
        --cut;  // a code point boundary
    }
    return text.substr(0, cut);
}

void Label::changed() {
    layoutValid_ = false;
    markLayoutDirty();
}

void Label::setText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        changed();
    }
}

void Label::setTextStyle(TextStyle style) {
    textStyle_ = style;
    // None leaves the current size alone, and a later setFontSize does not reset the style.
    if (style != TextStyle::None) {
        setFontSize(textStyleUnits(style));
    }
}

void Label::setFontSize(int size) {
    if (size != fontSize_) {
        fontSize_ = size;
        changed();
    }
}

void Label::setColor(Color color) {
    color_ = color;
    markChanged();
}

void Label::setAlignment(HAlign h, VAlign v) {
    hAlign_ = h;
    vAlign_ = v;
    markChanged();
}

void Label::setWraps(bool wrap) {
    if (wrap != wrap_) {
        wrap_ = wrap;
        changed();
    }
}

void Label::setHidden(bool hidden) {
    hidden_ = hidden;
    markChanged();
}

void Label::layOut(TextEngine& engine, float canvasScale, float width, float textScale) {
    // Rounded to whole pixels and at least 1: size 40 at scale 1.5 and text scale 1.2 gives 72.
    const int fontPx = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * canvasScale * textScale)));
    const float wrapPx = wrap_ ? std::max(0.0f, width * canvasScale) : 0.0f;
    if (layoutValid_ && fontPx == fontPx_ && wrapPx == wrapPx_ && canvasScale == scale_) {
        return;
    }
    layout_ = engine.layout(laidOutPart(text_), fontPx, wrapPx);
    if (text_.size() > kMaxLaidOutBytes) {
        layout_.lines.push_back(kCutMark);
    }
    fontPx_ = fontPx;
    wrapPx_ = wrapPx;
    scale_ = canvasScale;
    layoutValid_ = true;
}

float Label::preferredHeight(TextEngine& engine, float canvasScale, float width, float textScale) {
    // Measuring replaces the stored lines, so a caller that measures at another width must call
    // layOut again with the final one.
    layOut(engine, canvasScale, width, textScale);
    return canvasScale > 0.0f ? layout_.height() / canvasScale : 0.0f;
}

}  // namespace platform
