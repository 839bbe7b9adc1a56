/*
 * Leaves the choice of list to AttemptName and cuts a file name to begin at that list's word:
 * "old-Exam3" becomes "Exam3".
 */
#include "start/HistoryFileName.h"

namespace exam {

std::optional<AttemptKind> HistoryFileName::listOf(std::string_view fileName) {
    return AttemptName::kindOf(fileName);
}

std::string HistoryFileName::attemptName(std::string_view fileName, AttemptKind list) {
    const std::size_t at = fileName.find(AttemptName::wordOf(list));
    return std::string(at == std::string_view::npos ? fileName : fileName.substr(at));
}

}  // namespace exam
