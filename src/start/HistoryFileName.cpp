/*
 * Sorts file names into the practice or exam list by AttemptName::kindOf, and cuts an attempt's
 * name at the list's word, so that for the exam list "oldExam3" gives "Exam3" and an unmatched
 * name stays whole.
 */
#include "start/HistoryFileName.h"

#include "attempt/AttemptName.h"

namespace exam {

std::optional<HistoryList> HistoryFileName::listOf(std::string_view fileName) {
    const auto kind = AttemptName::kindOf(fileName);
    if (!kind) {
        return std::nullopt;
    }
    return *kind == AttemptKind::Practice ? HistoryList::Practice : HistoryList::Exam;
}

std::string_view HistoryFileName::wordOf(HistoryList list) {
    return list == HistoryList::Practice ? "Practice" : "Exam";
}

std::string HistoryFileName::attemptName(std::string_view fileName, HistoryList list) {
    const std::size_t at = fileName.find(wordOf(list));
    return std::string(at == std::string_view::npos ? fileName : fileName.substr(at));
}

}  // namespace exam
