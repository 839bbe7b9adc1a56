#pragma once

#include "platform/render/Backend.h"

namespace platform {

// A picture the browser decoded; drawn by its handle.
class WebPicture : public Picture {
public:
    WebPicture(int handle, int width, int height)
        : handle_(handle), width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    int handle() const { return handle_; }

private:
    int handle_;
    int width_;
    int height_;
};

}  // namespace platform
