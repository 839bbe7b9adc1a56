/*
 * Fills three look-up tables from the last line up to the first, so that an entry takes either its
 * own line number or the answer already stored for the line below.
 */
#include "tools/BankIndex.h"

#include <string_view>

#include "bank/BankText.h"

namespace exam {
namespace {

bool contains(const std::string& line, std::string_view part) {
    return line.find(part) != std::string::npos;
}

}  // namespace

BankIndex::BankIndex(const std::vector<std::string>& lines)
    : headers_(lines),
      nextOption_(lines.size() + 1, lines.size()),
      nextAnswer_(lines.size() + 1, lines.size()),
      nextHeading_(lines.size() + 1, lines.size()) {
    // The extra last entry, preset to the line count, answers for the end.
    for (std::size_t i = lines.size(); i-- > 0;) {
        const std::string& line = lines[i];
        nextOption_[i] = contains(line, "A. ") ? i : nextOption_[i + 1];
        nextAnswer_[i] = contains(line, "Answer : ") ? i : nextAnswer_[i + 1];
        nextHeading_[i] = isHeadingLine(line) ? i : nextHeading_[i + 1];
    }
}

}  // namespace exam
