#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bank/BankHeaderIndex.h"
#include "bank/ParsedQuestion.h"

namespace exam {

// Parses the bank question that one page shows out of the bank lines (splitLines). Builds the
// header index once; each parse then reads only the question's own block. A section whose
// closing line never comes ends at the last line. The lines must outlive the parser and stay
// unchanged.
class QuestionParser {
public:
    explicit QuestionParser(std::span<const std::string_view> lines);
    // Over lines of its own: a view of each.
    explicit QuestionParser(std::span<const std::string> lines);
    // Refuses a temporary bank, which would be gone before the first parse.
    explicit QuestionParser(const std::vector<std::string>&& lines) = delete;
    explicit QuestionParser(const std::vector<std::string_view>&& lines) = delete;

    // page counts from 1; bankQuestion is the bank question the page shows.
    ParsedQuestion parse(std::int32_t page, std::int32_t bankQuestion,
                         std::string_view correctAnswer) const;

    const BankHeaderIndex& headerIndex() const { return index_; }

private:
    void readBlock(std::size_t headerLine, ParsedQuestion& result) const;
    std::size_t appendUntil(std::size_t line, std::string_view closing, std::string& out) const;

    std::vector<std::string_view> ownViews_;  // when built over lines of its own
    std::span<const std::string_view> lines_;
    BankHeaderIndex index_;
};

}  // namespace exam
