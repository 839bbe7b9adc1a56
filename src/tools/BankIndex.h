#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bank/BankHeaderIndex.h"

namespace exam {

// The line searches of the author tools over a bank's lines, answered from tables built in one
// pass. Every answer equals that of a containment scan from the first (or a given) line, so a
// tool stays linear in the bank's size instead of rescanning the bank for every question.
// The lines must outlive the index and stay unchanged.
class BankIndex {
public:
    explicit BankIndex(const std::vector<std::string>& lines);

    std::size_t lineCount() const { return nextOption_.size() - 1; }

    // The first line that contains "Question No : " followed by n, or none.
    std::optional<std::size_t> headerLine(std::int32_t n) const { return headers_.find(n); }

    // The first line at or after `from` that contains "A. ", "Answer : ", or that starts with
    // "Question No" (isHeadingLine, where the parser ends an explanation); lineCount() when
    // there is none.
    std::size_t nextOptionStart(std::size_t from) const { return lookup(nextOption_, from); }
    std::size_t nextAnswerLine(std::size_t from) const { return lookup(nextAnswer_, from); }
    std::size_t nextHeading(std::size_t from) const { return lookup(nextHeading_, from); }

private:
    static std::size_t lookup(const std::vector<std::size_t>& table, std::size_t from) {
        return from < table.size() ? table[from] : table.back();
    }

    BankHeaderIndex headers_;
    std::vector<std::size_t> nextOption_;
    std::vector<std::size_t> nextAnswer_;
    std::vector<std::size_t> nextHeading_;
};

}  // namespace exam
