#pragma once

#include <memory>
#include <string>

#include "platform/render/Backend.h"
#include "platform/ui/Component.h"

namespace platform {

// A picture (or, without one, a plain rectangle) in the element's rectangle, tinted by colour.
class Image : public Component {
public:
    static constexpr const char* kTypeName = "Image";
    // The fields a layout file may set (docs/layout-format.md).
    static void describe(ComponentDescriber<Image>& d);
    static constexpr unsigned kKind = kImageKind;

    const std::shared_ptr<Picture>& picture() const { return picture_; }
    const std::string& resourceName() const { return resourceName_; }
    void setPicture(std::shared_ptr<Picture> picture, std::string resourceName);
    Color color() const { return color_; }
    void setColor(Color color);
    // Filled under the picture (none while transparent): a picture of its own colours stays
    // legible on any theme's background.
    Color plate() const { return plate_; }
    void setPlate(Color plate);
    // A thin outline drawn along the rectangle's inner edge (none while transparent): a
    // control whose fill is close to its surroundings is still seen as one.
    Color border() const { return border_; }
    void setBorder(Color border);
    bool takesHits() const { return takesHits_; }
    void setTakesHits(bool takes) { takesHits_ = takes; }
    bool hidden() const { return hidden_; }
    void setHidden(bool hidden);

    Vec2 nativeSize() const;  // the picture's natural size (that of NAME.png), or none
    void setNativeSize();     // sized to nativeSize()

    std::unique_ptr<Component> clone() const override { return std::make_unique<Image>(*this); }

    unsigned kind() const override { return kKind; }

protected:
    // A destroyed element is never drawn again: its picture goes at once, not at the end of
    // the frame, so that a page that replaces its pictures does not hold both pages' at once.
    void onDeactivated() override;

private:
    std::shared_ptr<Picture> picture_;
    std::string resourceName_;
    Color color_;
    Color plate_{0.0f, 0.0f, 0.0f, 0.0f};
    Color border_{0.0f, 0.0f, 0.0f, 0.0f};
    bool takesHits_ = true;
    bool hidden_ = false;
};

}  // namespace platform
