/*
 * Queues what the page reports as input events until the app polls them, and keeps the canvas
 * size, density and time that the app reads. Time has two exclusive sources: the page's clock, or
 * a fixed step added at the end of a frame.
 */
#include "platform/web/WebBackend.h"

#include <algorithm>

#include "platform/web/WebHost.h"
#include "platform/web/WebPicture.h"

namespace platform {
namespace {

// A CSS pixel is 1/96 inch; the canvas has devicePixelRatio pixels per CSS pixel.
// One CSS pixel is one dp, as a phone's browser counts it.
constexpr float kCssPixelDensity = 160.0f;

}  // namespace

WebBackend::WebBackend() : painter_(text_) {
    // The painter keeps its own copy of the height, so it must match size_ from the start; resize
    // repeats this.
    painter_.setScreenHeight(size_.y);
}

void WebBackend::pollEvents(std::vector<InputEvent>& out) {
    out.insert(out.end(), events_.begin(), events_.end());
    events_.clear();
}

// Looks without removing, so ask before pollEvents empties the queue.
bool WebBackend::hasPendingRelease() const {
    return std::ranges::any_of(events_, [](const InputEvent& event) {
        return event.kind == InputEvent::Kind::Key ||
               (event.kind == InputEvent::Kind::Pointer && event.pointer.phase == PointerPhase::Up);
    });
}

std::shared_ptr<Picture> WebBackend::loadPicture(const std::filesystem::path& file) {
    const std::string path = file.string();
    int size[2] = {0, 0};
    const int handle = webPictureHandle(path.data(), path.size(), size);
    if (handle <= 0) {
        return nullptr;
    }
    return std::make_shared<WebPicture>(handle, size[0], size[1]);
}

bool WebBackend::openUrl(const std::string& url) {
    return webOpenUrl(url.data(), url.size()) != 0;
}

void WebBackend::endFrameTiming() {
    if (fixedFrame_ > 0.0) {
        now_ += fixedFrame_;
    }
}

void WebBackend::pointer(PointerPhase phase, int id, float x, float yFromTop) {
    InputEvent event;
    event.kind = InputEvent::Kind::Pointer;
    event.pointer.phase = phase;
    event.pointer.id = id;
    // The host measures y from the top, the app from the bottom: at height 844, 44 from the top
    // becomes 800.
    event.pointer.position = {x, size_.y - yFromTop};
    events_.push_back(event);
}

void WebBackend::key(std::string text, bool shift) {
    InputEvent event;
    event.kind = InputEvent::Kind::Key;
    event.key.text = std::move(text);
    event.key.shift = shift;
    events_.push_back(event);
}

void WebBackend::resize(float widthPx, float heightPx, float devicePixelRatio) {
    // The floors keep size and density above zero. A ratio of 3 gives a density of 480.
    size_ = {std::max(widthPx, 1.0f), std::max(heightPx, 1.0f)};
    dpi_ = kCssPixelDensity * std::max(devicePixelRatio, 0.1f);
    painter_.setScreenHeight(size_.y);
    InputEvent event;
    event.kind = InputEvent::Kind::Resize;
    events_.push_back(event);
}

void WebBackend::quit() {
    InputEvent event;
    event.kind = InputEvent::Kind::Quit;
    events_.push_back(event);
}

void WebBackend::setClock(double seconds) {
    // The larger value wins so that time does not run backwards; after fixed frames have run
    // ahead, it stands still until the page's clock catches up.
    if (fixedFrame_ <= 0.0) {
        now_ = std::max(now_, seconds);
    }
}

}  // namespace platform
