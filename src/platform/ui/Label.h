#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Backend.h"
#include "platform/ui/Component.h"
#include "platform/ui/TextStyle.h"

namespace platform {

// UTF-8 text. The font size is in the element's units (sp in a dp layout); the lines are known
// after the layout pass.
class Label : public Component {
public:
    static constexpr const char* kTypeName = "Label";
    // The fields a layout file may set (docs/layout-format.md).
    static void describe(ComponentDescriber<Label>& d);
    static constexpr unsigned kKind = kLabelKind;
    // Text beyond this is not laid out or drawn (a last line kCutMark says so), which bounds
    // the work of a label however long its text: a page of a megabyte still shows whole.
    static constexpr std::size_t kMaxLaidOutBytes = 1U << 20;
    static constexpr const char* kCutMark = "[…]";
    // The part of a text that a label lays out: at most kMaxLaidOutBytes, cut between code
    // points.
    static std::string_view laidOutPart(std::string_view text);

    Label() = default;
    explicit Label(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void setText(std::string text);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    // The label's type role; naming one sets the font size to the role's.
    TextStyle textStyle() const { return textStyle_; }
    void setTextStyle(TextStyle style);
    Color color() const { return color_; }
    void setColor(Color color);
    HAlign hAlign() const { return hAlign_; }
    VAlign vAlign() const { return vAlign_; }
    void setAlignment(HAlign h, VAlign v);
    bool wraps() const { return wrap_; }
    void setWraps(bool wrap);
    bool takesHits() const { return takesHits_; }
    void setTakesHits(bool takes) { takesHits_ = takes; }
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden);

    int lineCount() const { return static_cast<int>(layout_.lines.size()); }
    const TextLayout& textLayout() const { return layout_; }
    int pixelFontSize() const { return fontPx_; }
    // Lays the text out for a width in the element's units at canvasScale pixels per unit;
    // textScale scales the font alone. Cached while nothing changed.
    void layOut(TextEngine& engine, float canvasScale, float width, float textScale = 1.0f);
    float preferredHeight(TextEngine& engine, float canvasScale, float width,
                          float textScale = 1.0f);

    std::unique_ptr<Component> clone() const override { return std::make_unique<Label>(*this); }

    unsigned kind() const override { return kKind; }

private:
    void changed();

    std::string text_;
    int fontSize_ = 40;
    TextStyle textStyle_ = TextStyle::None;
    Color color_{0.0f, 0.0f, 0.0f, 1.0f};
    HAlign hAlign_ = HAlign::Left;
    VAlign vAlign_ = VAlign::Top;
    bool wrap_ = true;
    bool takesHits_ = false;
    bool hidden_ = false;
    bool layoutValid_ = false;
    int fontPx_ = 0;
    float wrapPx_ = -1.0f;
    float scale_ = 0.0f;
    TextLayout layout_;
};

}  // namespace platform
