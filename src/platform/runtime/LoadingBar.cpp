/*
 * Waits out a background screen load as a step that checks once a frame, and sizes a bar's fill
 * from the load's progress.
 */
#include "platform/runtime/LoadingBar.h"

#include "platform/io/Log.h"
#include "platform/runtime/Runtime.h"

namespace platform {

Step LoadingBar::load(Runtime& runtime, std::string screen,
                      std::shared_ptr<const ScreenLoad>& pending, Handle<Element> bar,
                      std::string failure) {
    pending = runtime.loadScreenAsync(screen);
    while (!pending->done()) {
        co_await nextFrame();
    }
    if (pending->failed()) {
        Log::warn(failure + pending->error());
        if (bar && bar->activeSelf()) {
            bar->setActive(false);
        }
    }
    pending.reset();
}

void LoadingBar::follow(const ScreenLoad& load, Element& fill) {
    const Element* track = fill.parent();
    if (track == nullptr) {
        return;
    }
    // On a track 200 wide, a progress of 0.45 makes the fill 90 wide; only the width changes.
    fill.setSize({load.progress() * track->size().x, fill.size().y});
}

}  // namespace platform
