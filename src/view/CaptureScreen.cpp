/*
 * Checks the C key on every update and saves a screenshot when it goes down; without a data
 * directory service the press does nothing.
 */
#include "view/CaptureScreen.h"

#include "platform/io/DataDirectory.h"
#include "platform/runtime/Runtime.h"

namespace exam {

void CaptureScreen::update(float) {
    if (!runtime().input().keyDown("c")) {
        return;
    }
    if (const auto* data = runtime().service<platform::DataDirectory>()) {
        runtime().backend().painter().saveScreenshot(data->path() / kFileName);
    }
}

}  // namespace exam
