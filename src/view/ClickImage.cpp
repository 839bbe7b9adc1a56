/*
 * Handles a tap on an image by logging the element's width, height and picture name, then handing
 * the same three to GameControl, if there is one, to show it enlarged.
 */
#include "view/ClickImage.h"

#include <charconv>
#include <string>

#include "practice/GameControl.h"
#include "platform/io/Log.h"
#include "platform/ui/Image.h"

namespace exam {
namespace {

// The shortest text that reads back as the same float: "980", "1432.5".
std::string numberText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

void ClickImage::describe(platform::Describer<ClickImage>& d) {
    d.operation("EnlargeImage", &ClickImage::EnlargeImage);
}

void ClickImage::EnlargeImage() {
    const platform::Vec2 size = element().size();
    const platform::Image* image = element().getInChildren<platform::Image>(true);
    // The size is this element's own, but the name comes from the image found; without an image
    // the request still goes out with an empty name.
    const std::string name = image ? image->resourceName() : std::string();
    platform::Log::info(numberText(size.x));
    platform::Log::info(numberText(size.y));
    platform::Log::info(name);
    if (GameControl::control != nullptr) {
        GameControl::control->EnlargeImage(name, size.x, size.y);
    }
}

}  // namespace exam
