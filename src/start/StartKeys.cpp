/*
 * Works out what Back means on the start screen and does it. backAction checks what is open in a
 * fixed order and returns the first match, and update carries that out, one action for each press.
 * backsInApp goes through the same conditions but adds them up, so a condition changed in one must
 * be changed in the other, or the count no longer matches the presses.
 */
#include "start/StartKeys.h"

#include "platform/ads/AdsSdk.h"
#include "platform/runtime/Runtime.h"
#include "practice/PracticeKeys.h"
#include "start/StartControl.h"

namespace exam {
namespace {

bool shown(const platform::Handle<platform::Element>& element) {
    // An element under a hidden parent counts as not shown, even if it is itself active.
    return element && element->activeInHierarchy();
}

}  // namespace

StartKeys::Back StartKeys::backAction(platform::Runtime& runtime) {
    StartControl* start = StartControl::control;
    if (start == nullptr) {
        return Back::None;
    }
    if (auto* ads = runtime.service<platform::AdsSdk>(); ads && ads->interstitialOpen()) {
        return Back::CloseAdvert;
    }
    if (runtime.scene().findActive("StartSettings") != nullptr) {
        return Back::CloseSettings;
    }
    if (shown(start->Msg_DeleteConfirm)) {
        return Back::CloseDeleteDialog;
    }
    if (shown(start->StatusBar)) {
        return Back::Wait;  // an attempt is loading; it cannot be called back
    }
    if (shown(start->PracticeUI) || shown(start->ExamUI)) {
        return Back::ToChoice;
    }
    return Back::Quit;
}

int StartKeys::backsInApp(platform::Runtime& runtime) {
    // The practice screen's count is used when it gives one; otherwise the start screen is
    // counted.
    if (const auto practice = PracticeKeys::backsInApp(runtime)) {
        return *practice;
    }
    const StartControl* start = StartControl::control;
    if (start == nullptr) {
        return -1;
    }
    // With the delete dialog open over the practice list the count is 1 + 1 = 2: one Back closes
    // the dialog, the next leaves the list, and a third would quit.
    int backs = 0;
    if (auto* ads = runtime.service<platform::AdsSdk>(); ads && ads->interstitialOpen()) {
        ++backs;
    }
    backs += runtime.scene().findActive("StartSettings") != nullptr ? 1 : 0;
    backs += shown(start->Msg_DeleteConfirm) ? 1 : 0;
    if (shown(start->StatusBar)) {
        // Returns before the list is counted, so loading from an open list gives 2, not 3.
        return backs + 2;
    }
    return backs + (shown(start->PracticeUI) || shown(start->ExamUI) ? 1 : 0);
}

void StartKeys::update(float) {
    StartControl* start = StartControl::control;
    if (start == nullptr || !runtime().input().backPressed()) {
        return;
    }
    switch (backAction(runtime())) {
        case Back::CloseAdvert:
            // Needs no null check: backAction has just found the service in this same update. The
            // settings element below rests on the same ground.
            runtime().service<platform::AdsSdk>()->closeInterstitial();
            break;
        case Back::CloseSettings:
            runtime().scene().findActive("StartSettings")->setActive(false);
            break;
        case Back::CloseDeleteDialog:
            // Closing the dialog with Back counts as Cancel, so the pending file name is dropped
            // as well.
            start->CancelDeleteSavedFile();
            start->Msg_DeleteConfirm->setActive(false);
            break;
        case Back::ToChoice:
            start->ShowStartUI();
            break;
        case Back::Quit:
            runtime().requestQuit();
            break;
        case Back::None:
        case Back::Wait:
            break;
    }
}

}  // namespace exam
