/*
 * Turns the popup's own element on, off or to the opposite of its activeSelf flag, through three
 * operations that describe() registers by name.
 */
#include "start/SettingsPopup.h"

namespace exam {

void SettingsPopup::describe(platform::Describer<SettingsPopup>& d) {
    d.operation("Open", &SettingsPopup::Open)
        .operation("Close", &SettingsPopup::Close)
        .operation("checkEnable", &SettingsPopup::checkEnable);
}

void SettingsPopup::Open() {
    element().setActive(true);
}

void SettingsPopup::Close() {
    element().setActive(false);
}

void SettingsPopup::checkEnable() {
    element().setActive(!element().activeSelf());
}

}  // namespace exam
