/*
 * Sorts a file name into practice or exam by the word it holds, once the data directory's own name
 * check has passed; other names give no kind.
 */
#include "attempt/AttemptName.h"

#include "platform/io/DataDirectory.h"

namespace exam {

std::optional<AttemptKind> AttemptName::kindOf(std::string_view fileName) {
    if (!platform::DataDirectory::isValidName(fileName)) {
        return std::nullopt;
    }
    // Practice is tried first, so a name that holds both words counts as practice.
    for (AttemptKind kind : {AttemptKind::Practice, AttemptKind::Exam}) {
        if (fileName.find(wordOf(kind)) != std::string_view::npos) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string_view AttemptName::wordOf(AttemptKind kind) {
    return kind == AttemptKind::Practice ? "Practice" : "Exam";
}

}  // namespace exam
