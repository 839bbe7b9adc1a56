#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace exam {

// Finds the header line of a bank question: the first line, in bank order, that contains
// "Question No : " + n. The index is built once per bank and answers exactly as the plain scan
// from the first line does (so question 1 is found at its own header before those of 10 or 100).
// The lines must outlive the index and stay unchanged.
class BankHeaderIndex {
public:
    explicit BankHeaderIndex(std::span<const std::string_view> lines);
    // Over lines of its own: a view of each.
    explicit BankHeaderIndex(std::span<const std::string> lines);
    // Refuses a temporary bank, which would be gone before the first parse.
    explicit BankHeaderIndex(const std::vector<std::string>&& lines) = delete;
    explicit BankHeaderIndex(const std::vector<std::string_view>&& lines) = delete;
    // A copy would view the original's own views.
    BankHeaderIndex(const BankHeaderIndex&) = delete;
    BankHeaderIndex& operator=(const BankHeaderIndex&) = delete;

    std::optional<std::size_t> find(std::int32_t bankQuestion) const;

    // The plain scan from the first line, which the index stands in for.
    static std::optional<std::size_t> scan(std::span<const std::string> lines,
                                           std::int32_t bankQuestion);
    static std::optional<std::size_t> scan(std::span<const std::string_view> lines,
                                           std::int32_t bankQuestion);

private:
    void indexLines();
    void indexLine(std::string_view line, std::size_t lineNo);
    void indexNumber(std::string_view line, std::size_t digitsStart, std::size_t lineNo);

    std::vector<std::string_view> ownViews_;  // when built over lines of its own
    std::span<const std::string_view> lines_;
    std::unordered_map<std::int32_t, std::size_t> firstLine_;
};

}  // namespace exam
