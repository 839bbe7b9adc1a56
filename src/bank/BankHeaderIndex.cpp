#include "bank/BankHeaderIndex.h"

#include <limits>
#include <string_view>

namespace exam {

namespace {

constexpr std::string_view kHeader = "Question No : ";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

BankHeaderIndex::BankHeaderIndex(std::span<const std::string> lines) : lines_(lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        indexLine(lines[i], i);
    }
}

void BankHeaderIndex::indexLine(const std::string& line, std::size_t lineNo) {
    for (std::size_t pos = line.find(kHeader); pos != std::string::npos;
         pos = line.find(kHeader, pos + 1)) {
        indexNumber(line, pos + kHeader.size(), lineNo);
    }
}

// A line holding "Question No : 123" contains the header text of 1, 12 and 123: every digit
// prefix without a leading zero (or the single "0") names a question whose header it holds.
void BankHeaderIndex::indexNumber(const std::string& line, std::size_t digitsStart,
                                  std::size_t lineNo) {
    if (digitsStart >= line.size() || !isDigit(line[digitsStart])) {
        return;
    }
    if (line[digitsStart] == '0') {
        firstLine_.try_emplace(0, lineNo);
        return;
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (std::size_t i = digitsStart; i < line.size() && isDigit(line[i]); ++i) {
        value = value * 10 + (line[i] - '0');
        if (value > kMax) {
            return;
        }
        firstLine_.try_emplace(static_cast<std::int32_t>(value), lineNo);
    }
}

std::optional<std::size_t> BankHeaderIndex::find(std::int32_t bankQuestion) const {
    // Only damaged attempt data asks for a negative number; the index leaves those to the scan.
    if (bankQuestion < 0) {
        return scan(lines_, bankQuestion);
    }
    auto it = firstLine_.find(bankQuestion);
    if (it == firstLine_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<std::size_t> BankHeaderIndex::scan(std::span<const std::string> lines,
                                                 std::int32_t bankQuestion) {
    const std::string header = std::string(kHeader) + std::to_string(bankQuestion);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(header) != std::string::npos) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace exam
