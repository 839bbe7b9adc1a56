/*
 * Hands a click to the start screen in two steps: the element's name goes into Settings, then
 * StartControl is told to start or to ask about deletion. Both singletons must exist, or nothing
 * is changed.
 */
#include "start/startExam.h"

#include "config/Settings.h"
#include "platform/io/Log.h"
#include "start/StartControl.h"

namespace exam {

void startExam::describe(platform::Describer<startExam>& d) {
    d.operation("startE", &startExam::startE)
        .operation("startNew", &startExam::startNew)
        .operation("DeleteSavedHistory", &startExam::DeleteSavedHistory);
}

void startExam::startE() {
    launch(false);
}

void startExam::startNew() {
    launch(true);
}

void startExam::launch(bool isNew) {
    if (Settings::control == nullptr || StartControl::control == nullptr) {
        platform::Log::warn("Attempt " + element().name() + " not started: no start screen");
        return;
    }
    // The mode and the name are stored first because startGame takes no arguments.
    Settings::control->isNewExam = isNew;
    Settings::control->startFileName = element().name();
    StartControl::control->startGame();
}

void startExam::DeleteSavedHistory() {
    if (Settings::control == nullptr || StartControl::control == nullptr) {
        return;
    }
    Settings::control->tmpdeleteFileName = element().name();
    StartControl::control->ShowDeleteSavedFileConfirm();
}

}  // namespace exam
