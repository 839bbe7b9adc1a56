/*
 * Maps question numbers to the first line holding their header, so that find() needs no walk
 * through the bank. The constructors run every line through indexLine(), which passes each header
 * occurrence to indexNumber() to record the numbers it matches. scanLines() is the direct search
 * with the same answers, and find() falls back on it for negative numbers.
 */
#include "bank/BankHeaderIndex.h"

#include <limits>
#include <string_view>

namespace exam {

namespace {

constexpr std::string_view kHeader = "Question No : ";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

template <class Line>
std::optional<std::size_t> scanLines(std::span<const Line> lines, std::int32_t bankQuestion) {
    const std::string header = std::string(kHeader) + std::to_string(bankQuestion);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (std::string_view(lines[i]).find(header) != std::string_view::npos) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

BankHeaderIndex::BankHeaderIndex(std::span<const std::string_view> lines) : lines_(lines) {
    indexLines();
}

BankHeaderIndex::BankHeaderIndex(std::span<const std::string> lines)
    : ownViews_(lines.begin(), lines.end()), lines_(ownViews_) {
    indexLines();
}

void BankHeaderIndex::indexLines() {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        indexLine(lines_[i], i);
    }
}

void BankHeaderIndex::indexLine(std::string_view line, std::size_t lineNo) {
    // One line may hold several headers, so the search resumes one character after each hit.
    for (std::size_t pos = line.find(kHeader); pos != std::string_view::npos;
         pos = line.find(kHeader, pos + 1)) {
        indexNumber(line, pos + kHeader.size(), lineNo);
    }
}

// A line holding "Question No : 123" contains the header text of 1, 12 and 123: every digit
// prefix without a leading zero (or the single "0") names a question whose header it holds.
void BankHeaderIndex::indexNumber(std::string_view line, std::size_t digitsStart,
                                  std::size_t lineNo) {
    if (digitsStart >= line.size() || !isDigit(line[digitsStart])) {
        return;
    }
    // Header text is built with std::to_string, which writes no leading zeros, so "05" can match
    // question 0 but never 5.
    if (line[digitsStart] == '0') {
        firstLine_.try_emplace(0, lineNo);
        return;
    }
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (std::size_t i = digitsStart; i < line.size() && isDigit(line[i]); ++i) {
        value = value * 10 + (line[i] - '0');
        // Further digits only make the value larger, so no later prefix can fit either. The 64-bit
        // value holds one digit too many without overflowing.
        if (value > kMax) {
            return;
        }
        // try_emplace keeps an existing entry, so the earliest line wins: if "Question No : 10"
        // comes before "Question No : 1", question 1 is found at the line of 10.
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
    return scanLines(lines, bankQuestion);
}

std::optional<std::size_t> BankHeaderIndex::scan(std::span<const std::string_view> lines,
                                                 std::int32_t bankQuestion) {
    return scanLines(lines, bankQuestion);
}

}  // namespace exam
