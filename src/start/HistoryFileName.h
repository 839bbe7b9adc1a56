#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "attempt/AttemptName.h"

namespace exam {

// How the start screen reads the name of a file in the data directory.
class HistoryFileName {
public:
    // The list a file goes in, by the attempt name rule (AttemptName::kindOf): "Practice"
    // anywhere in the name (case-sensitive) puts it in the practice list, else "Exam" anywhere
    // in the exam list; a name with neither, or one the data folder cannot open, is no attempt
    // and gives none.
    static std::optional<AttemptKind> listOf(std::string_view fileName);
    // The attempt's name: the file name from the first occurrence of the list's word to its
    // end (the whole name when the word does not occur).
    static std::string attemptName(std::string_view fileName, AttemptKind list);
};

}  // namespace exam
