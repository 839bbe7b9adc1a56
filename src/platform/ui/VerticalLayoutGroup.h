#pragma once

#include <memory>

#include "platform/render/Backend.h"
#include "platform/ui/Component.h"
#include "platform/ui/Padding.h"

namespace platform {

// Stacks the active children top to bottom. With controlChildWidth the children are stretched
// to the group's inner width; with controlChildHeight they take their preferred height (a
// label's lines, a nested group's stack), otherwise they keep their own height.
class VerticalLayoutGroup : public Component {
public:
    static constexpr const char* kTypeName = "VerticalLayoutGroup";
    // The fields a layout file may set (docs/layout-format.md).
    static void describe(ComponentDescriber<VerticalLayoutGroup>& d);
    static constexpr unsigned kKind = kLayoutGroupKind;

    float spacing() const { return spacing_; }
    void setSpacing(float spacing);
    const Padding& padding() const { return padding_; }
    void setPadding(Padding padding);
    HAlign childHAlign() const { return childH_; }
    VAlign childVAlign() const { return childV_; }
    void setChildAlignment(HAlign h, VAlign v);
    bool controlsChildWidth() const { return controlWidth_; }
    bool controlsChildHeight() const { return controlHeight_; }
    void setControlChildSize(bool width, bool height);

    std::unique_ptr<Component> clone() const override {
        return std::make_unique<VerticalLayoutGroup>(*this);
    }

    unsigned kind() const override { return kKind; }

private:
    float spacing_ = 0.0f;
    Padding padding_;
    HAlign childH_ = HAlign::Left;
    VAlign childV_ = VAlign::Top;
    bool controlWidth_ = true;
    bool controlHeight_ = false;
};

}  // namespace platform
