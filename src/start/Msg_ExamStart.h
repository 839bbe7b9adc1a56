#pragma once

#include <string>

#include "config/Settings.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Label.h"

namespace exam {

// The message shown before a new exam begins: the exam, its number of questions, its length
// and its pass mark. Filled once, when the message first becomes active.
class Msg_ExamStart : public platform::BehaviourOf<Msg_ExamStart> {
public:
    static constexpr const char* kTypeName = "Msg_ExamStart";
    static void describe(platform::Describer<Msg_ExamStart>& d);

    platform::Handle<platform::Label> Exam;
    platform::Handle<platform::Label> Questions;
    platform::Handle<platform::Label> Length;
    platform::Handle<platform::Label> Pass;

    // "240 mins": whole minutes, the seconds divided by 60 in single precision and truncated.
    static std::string lengthText(float examTimeSeconds);
    // "60.57%": the pass mark rounded to two decimals, in the locale's number form.
    static std::string passText(const SettingsValues& settings);

    void onEnable() override;

private:
    bool filled_ = false;
};

}  // namespace exam
