#pragma once

#include "attempt/AttemptState.h"
#include "attempt/ExamData.h"
#include "config/Settings.h"

namespace robustness {

// The attempt file name that the save loop rewrites.
inline constexpr const char* kSaveLoopFile = "Practice-1";

// The two contents that the save loop writes in turn, for the built-in configuration. They
// differ from the first page to the last and in length, so that a file cut short or mixed from
// both never reads back as either.
exam::ExamData firstContent(const exam::SettingsValues& settings);
exam::ExamData secondContent(const exam::SettingsValues& settings);

// Puts the record's members into the attempt state, as Load would.
void applyTo(const exam::ExamData& record, exam::AttemptState& state);

}  // namespace robustness
