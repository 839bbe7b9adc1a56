#pragma once

#include <cstdint>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Handle.h"

namespace exam {

class GameControl;
class Settings;

// The exam's clock on the practice screen: waits behind the start message of a new exam,
// counts the time left down every frame once started, and at zero opens the review list under
// the time-up message. A practice has none.
class ExamClock : public platform::BehaviourOf<ExamClock> {
public:
    static constexpr const char* kTypeName = "ExamClock";
    static void describe(platform::Describer<ExamClock>& d);

    platform::Handle<platform::Element> Timer;
    platform::Handle<platform::Element> Msg_ExamStart;
    platform::Handle<platform::Element> Msg_TimeUp;

    void attach(GameControl& game) { game_ = &game; }
    // Before the attempt opens: the exam's whole time shown, no start message.
    void prepare(float examTime);
    // The attempt open: a practice shows no clock; a new exam waits for its start message, a
    // resumed one runs at once.
    void open(Settings& settings, bool practice, bool newExam);

    void setTimerText(float t);
    void examStart();
    // A timed exam is open and its clock runs (not evaluated, time left).
    bool examRunning() const;

    void update(float dt) override;
    // While the exam clock runs: when its shown second changes next.
    double wakeAt(double now) const override;

private:
    void countDown();
    void timeUp();

    GameControl* game_ = nullptr;
    // The exam clock in double precision; leftTime is its single-precision copy.
    double clock_ = 0.0;
    float clockCopy_ = 0.0f;
    // The frame in which examStart ran: the clock counts from the frame after it.
    std::uint64_t examStartFrame_ = 0;
};

}  // namespace exam
