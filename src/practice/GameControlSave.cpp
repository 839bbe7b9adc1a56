// The practice screen's saves and what it does when one fails: the "Not saved" strip, the
// dialog that stops a leave or an evaluation, and the save on pause and quit.
#include <optional>
#include <string>

#include "config/SaveFailureText.h"
#include "config/Settings.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextFit.h"
#include "practice/AnswerReveal.h"
#include "practice/GameControl.h"

namespace exam {

using platform::Element;

// Saves on the way out only, not on return: a mobile system may end a paused app without any quit
// call.
void GameControl::onApplicationPause(bool paused) {
    if (paused && opened_) {
        saveUserAnswer();
    }
}

namespace {

constexpr float kNoticeMargin = 8.0f;  // above and below the strip's lines, in layout units

// Held outside the controller, so that the reason can still be read once the practice screen is
// gone.
std::optional<std::string>& quitFailure() {
    static std::optional<std::string> reason;
    return reason;
}

}  // namespace

void GameControl::onApplicationQuit() {
    if (opened_) {
        saveUserAnswer();
        if (!lastSave_.ok()) {
            quitFailure() = lastSave_.message();
        }
    }
}

const std::optional<std::string>& GameControl::unsavedAtQuit() {
    return quitFailure();
}

void GameControl::retrySave() {
    saveAttempt();
    if (!lastSave_.ok()) {
        // Passes the flag back in, so that a second failure keeps the dialog's wording and the
        // pending leave.
        openSaveFailed(leavingAfterSave_);
        return;
    }
    show(saveFailed_, false);
    if (leavingAfterSave_) {
        leaveAttempt(false);  // saved just now
    }
}

void GameControl::closeSaveFailed() {
    show(saveFailed_, false);
    // Drops the pending leave; a later retry would otherwise close the attempt when it succeeds.
    leavingAfterSave_ = false;
}

// Without settings there is no file name: nothing is saved and lastSave_ keeps the status of the
// save before.
void GameControl::saveAttempt() {
    if (Settings::control) {
        showSaveResult(attempt_.Save(Settings::control->saveFileName));
    }
}

void GameControl::showSaveResult(const platform::Status& saved) {
    // Kept before the check for a strip, because Evalute, retrySave and onApplicationQuit read it
    // in layouts without one too.
    lastSave_ = saved;
    Element* notice = saveNotice_.get();
    if (!notice) {
        return;
    }
    // A save that succeeds also takes away the strip left by an earlier failure.
    notice->setActive(!saved.ok());
    auto* label = notice->getInChildren<platform::Label>(true);
    if (!saved.ok() && label) {
        label->setText("Not saved: " + SaveFailureText::reason(saved.code()));
        platform::TextFit::fitHeight(*notice, *label, saveNoticeHeight_, kNoticeMargin);
    }
}

void GameControl::openSaveFailed(bool leaving) {
    Element* dialog = saveFailed_.get();
    if (!dialog) {
        return;
    }
    leavingAfterSave_ = leaving;
    const std::string why = SaveFailureText::reason(lastSave_.code());
    // Leaving is tested first, so it decides the text even for an evaluated attempt. Evalute
    // passes false with IsEvaluated already set and so gets the message about the result.
    const std::string text =
        leaving ? "Your latest answers could not be saved: " + why +
                      ". Try again, or leave without them."
        : attempt_.IsEvaluated ? "The result could not be saved: " + why +
                                     ". Try again, or the attempt stays unevaluated."
                               : "Your latest answers could not be saved: " + why + ". Try again.";
    if (Element* card = dialog->findPath("Card/SaveFailedText")) {
        if (auto* label = card->getInChildren<platform::Label>(true)) {
            label->setText(text);
        }
    }
    dialog->setActive(true);
}

}  // namespace exam
