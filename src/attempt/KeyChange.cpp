/*
 * Compares the answers stored in an attempt with the current key by exact text, page by page, and
 * collects the indexes of those that differ.
 */
#include "attempt/KeyChange.h"

#include <algorithm>

namespace exam {

bool KeyChange::changed(std::int32_t bankQuestion, const std::string& stored,
                        const std::vector<std::string>& key) {
    // Also keeps the subtraction below from reaching outside the key.
    if (bankQuestion < 1 || static_cast<std::size_t>(bankQuestion) > key.size()) {
        return false;
    }
    return key[static_cast<std::size_t>(bankQuestion - 1)] != stored;
}

std::vector<std::size_t> KeyChange::changedPages(const std::vector<std::int32_t>& selectQuestions,
                                                 const std::vector<std::string>& selectAnswers,
                                                 const std::vector<std::string>& key) {
    std::vector<std::size_t> pages;
    // Stops at the shorter array, so arrays of unequal length are not read past their end.
    const std::size_t count = std::min(selectQuestions.size(), selectAnswers.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (changed(selectQuestions[i], selectAnswers[i], key)) {
            pages.push_back(i);
        }
    }
    return pages;
}

}  // namespace exam
