/*
 * Fills the message's labels from Settings::control on the first enabling that finds settings;
 * until then each enabling tries again.
 */
#include "start/Msg_ExamStart.h"

#include <cmath>

#include "attempt/AttemptScore.h"
#include "attempt/LocaleNumber.h"

namespace exam {

void Msg_ExamStart::describe(platform::Describer<Msg_ExamStart>& d) {
    d.field("Exam", &Msg_ExamStart::Exam)
        .field("Questions", &Msg_ExamStart::Questions)
        .field("Length", &Msg_ExamStart::Length)
        .field("Pass", &Msg_ExamStart::Pass);
}

std::string Msg_ExamStart::lengthText(float examTimeSeconds) {
    const float minutes = std::trunc(examTimeSeconds / 60.0f);
    // The bound keeps the cast within long long, since casting a larger value or NaN is undefined;
    // those go through LocaleNumber instead. 14400 seconds give "240 mins", 119 give "1 mins".
    if (std::fabs(minutes) < 1e15f) {  // NaN fails this too
        return std::to_string(static_cast<long long>(minutes)) + " mins";
    }
    return LocaleNumber::text(static_cast<double>(minutes)) + " mins";
}

std::string Msg_ExamStart::passText(const SettingsValues& settings) {
    // Only the pass mark is read from this score, so the answer counts are zero.
    const AttemptScore mark = AttemptScore::of(0, 0, settings.PassScores, settings.TotalScores);
    return LocaleNumber::text(mark.roundedPassMark()) + "%";
}

void Msg_ExamStart::onEnable() {
    if (filled_ || Settings::control == nullptr) {
        return;
    }
    // Set even if a label handle is empty: that label is skipped and not tried again.
    filled_ = true;
    const Settings& s = *Settings::control;
    if (Exam) {
        Exam->setText(s.ExamName);
    }
    if (Questions) {
        Questions->setText(std::to_string(s.ExamQuestions));
    }
    if (Length) {
        Length->setText(lengthText(s.ExamTime));
    }
    if (Pass) {
        Pass->setText(passText(s));
    }
}

}  // namespace exam
