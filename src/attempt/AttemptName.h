#pragma once

#include <optional>
#include <string_view>

namespace exam {

enum class AttemptKind { Practice, Exam };

// The one rule for which data folder names are attempt names: a plain file name the data
// directory can open and delete (no separator of either kind, no "..", no NUL) that holds
// "Practice" (the practice list, first) or "Exam" (the exam list). Listing, numbering, opening
// and deleting all go by it, so that no name is listed that cannot be opened or deleted.
class AttemptName {
public:
    static std::optional<AttemptKind> kindOf(std::string_view fileName);
    // The mode an attempt opened by that name runs in: "NewPractice" and "NewExam" by their
    // word, a saved attempt by kindOf (a name holding both words is a practice, as it is listed),
    // anything else as an exam. Asked once, when the attempt opens.
    static AttemptKind modeOf(std::string_view startName);
    static std::string_view wordOf(AttemptKind kind);
};

}  // namespace exam
