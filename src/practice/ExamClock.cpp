/*
 * Runs a timed exam's countdown and ends it by opening the review. prepare and then open set the
 * screen up; a new exam waits until examStart sets isExamStart, while open sets it itself for a
 * practice or a resumed exam. update takes each frame's time off the attempt's leftTime through
 * countDown and calls timeUp at zero, and wakeAt tells when the shown second next changes. The
 * time left lives in the attempt, so setting it there moves the clock.
 */
#include "practice/ExamClock.h"

#include <cmath>

#include "config/Settings.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "practice/GameControl.h"
#include "practice/ReviewList.h"
#include "practice/TimerText.h"

namespace exam {

void ExamClock::describe(platform::Describer<ExamClock>& d) {
    d.field("Timer", &ExamClock::Timer)
        .field("Msg_ExamStart", &ExamClock::Msg_ExamStart)
        .field("Msg_TimeUp", &ExamClock::Msg_TimeUp);
}

void ExamClock::prepare(float examTime) {
    GameControl::show(Msg_ExamStart, false);
    setTimerText(examTime);
}

void ExamClock::open(Settings& settings, bool practice, bool newExam) {
    GameControl::show(Timer, !practice);
    if (!practice && newExam) {
        GameControl::show(Msg_ExamStart, true);
    } else {
        settings.isExamStart = true;
    }
}

void ExamClock::update(float) {
    if (!game_ || !game_->opened()) {
        return;
    }
    Attempt& attempt = game_->attempt();
    if (attempt.IsEvaluated) {
        attempt.leftTime = 0.0f;
        setTimerText(0.0f);
        return;
    }
    const Settings* settings = Settings::control;
    // The frame of examStart is skipped: it began before the exam did, so its time must not be
    // charged.
    if (!settings || attempt.isPractice() || !settings->isExamStart ||
        runtime().frame() == examStartFrame_) {
        return;
    }
    if (attempt.leftTime > 0.0f) {
        countDown();
        if (attempt.leftTime > 0.0f) {
            setTimerText(attempt.leftTime);
            return;
        }
    } else {
        attempt.leftTime = 0.0f;
    }
    timeUp();
}

// Counted in double precision from the frame clock: float steps of 1/60 s lose about 45 s in
// four hours. A leftTime set from elsewhere (a loaded attempt) restarts the count from it.
void ExamClock::countDown() {
    float& leftTime = game_->attempt().leftTime;
    // Exact comparison works here: clockCopy_ is the very float written last, so a difference
    // means another writer.
    if (leftTime != clockCopy_) {
        clock_ = leftTime;
    }
    clock_ -= runtime().deltaSeconds();
    leftTime = static_cast<float>(clock_);
    clockCopy_ = leftTime;
}

bool ExamClock::examRunning() const {
    const Settings* settings = Settings::control;
    return game_ && game_->opened() && !game_->attempt().IsEvaluated && settings &&
           settings->isExamStart && !game_->attempt().isPractice() &&
           game_->attempt().leftTime > 0.0f;
}

double ExamClock::wakeAt(double now) const {
    if (!examRunning()) {
        return BehaviourOf<ExamClock>::wakeAt(now);
    }
    if (runtime().frame() == examStartFrame_) {
        return now;  // the clock starts on the next frame
    }
    // The timer shows whole seconds: wake just after the next one is crossed.
    const float leftTime = game_->attempt().leftTime;
    // With 12.3 s left the wake comes in 0.302 s, with exactly 12 s left in 1.002 s; the 0.002
    // puts it past the crossing.
    const double fraction = static_cast<double>(leftTime) - std::floor(leftTime);
    return now + (fraction > 0.0 ? fraction : 1.0) + 0.002;
}

void ExamClock::timeUp() {
    // leftTime may be slightly below zero here, as the last step rarely ends exactly on it.
    setTimerText(game_->attempt().leftTime);
    game_->Review();
    GameControl::show(Msg_TimeUp, true);
}

void ExamClock::setTimerText(float t) {
    if (platform::Element* timer = Timer.get()) {
        if (auto* label = timer->getInChildren<platform::Label>(true)) {
            label->setText(TimerText::text(t));
        }
    }
}

void ExamClock::examStart() {
    if (Settings::control) {
        Settings::control->isExamStart = true;
    }
    examStartFrame_ = runtime().frame();
    GameControl::show(Msg_ExamStart, false);
}

}  // namespace exam
