/*
 * Flips the shared canSwipe flag in Settings on a press, then shows the picture for the new value.
 */
#include "view/swipeIcon.h"

#include "config/Settings.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"

namespace exam {

void swipeIcon::describe(platform::Describer<swipeIcon>& d) {
    d.field("swipeDisable", &swipeIcon::swipeDisable)
        .field("swipeEnable", &swipeIcon::swipeEnable)
        .operation("clickSwipeIcon", &swipeIcon::clickSwipeIcon);
}

void swipeIcon::clickSwipeIcon() {
    if (Settings::control == nullptr) {
        return;
    }
    Settings::control->canSwipe = !Settings::control->canSwipe;
    if (auto* image = element().get<platform::Image>()) {
        // Read after the flip: if swiping was on, canSwipe is now false and swipeDisable is
        // chosen.
        const std::string& name = Settings::control->canSwipe ? swipeEnable : swipeDisable;
        image->setPicture(runtime().picture(name), name);
    }
}

}  // namespace exam
