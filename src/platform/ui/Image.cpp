/*
 * Keeps what an image shows and reports each change of it to the component base, repeated values
 * included. Layout fields go through the same setters as code does.
 */
#include "platform/ui/Image.h"

#include "platform/ui/ComponentType.h"
#include "platform/ui/Element.h"

namespace platform {

void Image::describe(ComponentDescriber<Image>& d) {
    d.picture("picture", &Image::setPicture)
        .field("color", &Image::setColor)
        .field("plate", &Image::setPlate)
        .field("border", &Image::setBorder)
        .field("takesHits", &Image::setTakesHits)
        .field("nativeSize", [](Image& image, bool native) {
            // A one-time action: it copies the size of the picture held at that moment, so without
            // a picture the element keeps its size.
            if (native) {
                image.setNativeSize();
            }
        });
}

void Image::setPicture(std::shared_ptr<Picture> picture, std::string resourceName) {
    picture_ = std::move(picture);
    resourceName_ = std::move(resourceName);
    markChanged();
}

void Image::onDeactivated() {
    // Deactivation alone keeps the picture for the next activation. Destruction drops just this
    // image's share, since clones hold the same pointer.
    if (element().destroyed()) {
        picture_.reset();
    }
}

void Image::setColor(Color color) {
    color_ = color;
    markChanged();
}

void Image::setPlate(Color plate) {
    plate_ = plate;
    markChanged();
}

void Image::setBorder(Color border) {
    border_ = border;
    markChanged();
}

void Image::setHidden(bool hidden) {
    hidden_ = hidden;
    markChanged();
}

Vec2 Image::nativeSize() const {
    if (!picture_) {
        return {};
    }
    return picture_->naturalSize();
}

void Image::setNativeSize() {
    if (picture_) {
        element().setSize(nativeSize());
    }
}

}  // namespace platform
