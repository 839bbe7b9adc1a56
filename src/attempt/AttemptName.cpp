/*
 * Tells practice names from exam names by a case-sensitive search for the mode's word anywhere in
 * the name.
 */
#include "attempt/AttemptName.h"

#include "attempt/AttemptState.h"
#include "platform/io/DataDirectory.h"

namespace exam {

std::optional<AttemptKind> AttemptName::kindOf(std::string_view fileName) {
    if (!platform::DataDirectory::isValidName(fileName)) {
        return std::nullopt;
    }
    // The order decides for a name with both words: "Exam-Practice-1" is a practice.
    for (AttemptKind kind : {AttemptKind::Practice, AttemptKind::Exam}) {
        if (fileName.find(wordOf(kind)) != std::string_view::npos) {
            return kind;
        }
    }
    return std::nullopt;
}

AttemptKind AttemptName::modeOf(std::string_view startName) {
    if (startName == AttemptState::kNewPractice) {
        return AttemptKind::Practice;
    }
    if (startName == AttemptState::kNewExam) {
        return AttemptKind::Exam;
    }
    // A mode comes back even for a name kindOf refuses, so it does not prove the name valid.
    return kindOf(startName).value_or(AttemptKind::Exam);
}

std::string_view AttemptName::wordOf(AttemptKind kind) {
    return kind == AttemptKind::Practice ? "Practice" : "Exam";
}

}  // namespace exam
