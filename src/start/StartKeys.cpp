/*
 * Polls the Back key on update and spends one press on the first thing that applies, from an open
 * advert down to the quit request. A press while StartControl::control is null does nothing.
 */
#include "start/StartKeys.h"

#include "platform/ads/AdsSdk.h"
#include "platform/runtime/Runtime.h"
#include "start/StartControl.h"

namespace exam {
namespace {

bool shown(const platform::Handle<platform::Element>& element) {
    return element && element->activeInHierarchy();
}

}  // namespace

void StartKeys::update(float) {
    StartControl* start = StartControl::control;
    if (start == nullptr || !runtime().input().backPressed()) {
        return;
    }
    if (auto* ads = runtime().service<platform::AdsSdk>(); ads && ads->closeInterstitial()) {
        return;
    }
    // The settings come before the delete dialog and the lists, so a press closes them and leaves
    // those as they were.
    if (platform::Element* settings = runtime().scene().findActive("StartSettings")) {
        settings->setActive(false);
    } else if (shown(start->Msg_DeleteConfirm)) {
        start->CancelDeleteSavedFile();
        start->Msg_DeleteConfirm->setActive(false);
    } else if (shown(start->StatusBar)) {
        // An attempt is loading; it cannot be called back.
    } else if (shown(start->PracticeUI) || shown(start->ExamUI)) {
        start->ShowStartUI();
    } else {
        runtime().requestQuit();
    }
}

}  // namespace exam
