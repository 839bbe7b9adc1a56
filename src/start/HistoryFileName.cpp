#include "start/HistoryFileName.h"

namespace exam {

std::optional<HistoryList> HistoryFileName::listOf(std::string_view fileName) {
    if (fileName.find(wordOf(HistoryList::Practice)) != std::string_view::npos) {
        return HistoryList::Practice;
    }
    if (fileName.find(wordOf(HistoryList::Exam)) != std::string_view::npos) {
        return HistoryList::Exam;
    }
    return std::nullopt;
}

std::string_view HistoryFileName::wordOf(HistoryList list) {
    return list == HistoryList::Practice ? "Practice" : "Exam";
}

std::string HistoryFileName::attemptName(std::string_view fileName, HistoryList list) {
    const std::size_t at = fileName.find(wordOf(list));
    return std::string(at == std::string_view::npos ? fileName : fileName.substr(at));
}

}  // namespace exam
