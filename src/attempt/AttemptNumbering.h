#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace exam {

// The number that an attempt file name carries for `word` ("Practice" or "Exam"): the text that
// starts one character after the end of the first occurrence of the word, read as a decimal
// int32 with an optional sign and white space around it. None when the word is missing or the
// text is no such number.
std::optional<std::int32_t> attemptNumber(std::string_view fileName, std::string_view word);

// Whether the name carries a number as the numbering gives them: one character after the word,
// the number from 1 to the largest int32 in plain decimal (no sign, white space or leading
// zero) and nothing after it. Files that come from outside (a restored backup) must pass.
bool isNumberedName(std::string_view fileName, std::string_view word);

// One more than the highest attempt number among the attempt names (AttemptName) of the list, 1
// when none has one. None when the highest number already is the largest int32, so that no
// fresh name exists. The list holds every entry of the folder, folders too, since a new file
// cannot take the name of a folder either.
std::optional<std::int32_t> nextAttemptNumber(std::span<const std::string> names,
                                              std::string_view word);

}  // namespace exam
