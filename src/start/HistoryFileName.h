#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace exam {

enum class HistoryList { Practice, Exam };

// How the start screen reads the name of a file in the data directory.
class HistoryFileName {
public:
    // "Practice" anywhere in the name (case-sensitive) puts the file in the practice list, else
    // "Exam" anywhere in the exam list; a name with neither, or one the data folder cannot open
    // (AttemptName), is no attempt and gives none.
    static std::optional<HistoryList> listOf(std::string_view fileName);
    // The entry's word of the list ("Practice" or "Exam").
    static std::string_view wordOf(HistoryList list);
    // The attempt's name: the file name from the first occurrence of the list's word to its
    // end (the whole name when the word does not occur).
    static std::string attemptName(std::string_view fileName, HistoryList list);
};

}  // namespace exam
