/*
 * Breaks an attempt down by exam domain and formats the result as text. Both of() overloads go
 * through rowsOf(), which tallies pages per domain, drops domains without pages and sorts the rest
 * with the lowest percentage first. rowText() and text() only format rows and keep the order they
 * are given.
 */
#include "practice/DomainResult.h"

#include <algorithm>

#include "practice/AnswerCheck.h"
#include "practice/AttemptScore.h"
#include "practice/LocaleNumber.h"

namespace exam {

namespace {

// One body serves both string and string_view lists, so the views need not be copied into strings.
template <class Answers>
std::vector<DomainResult::Row> rowsOf(const std::vector<ExamDomain>& domains,
                                      const std::vector<std::int32_t>& selectQuestions,
                                      const Answers& UserAnswers, const Answers& selectAnswers) {
    using Row = DomainResult::Row;
    // Row d belongs to domains[d] until the empty rows are left out below.
    std::vector<Row> rows(domains.size());
    // The shortest list sets the limit, so index i is valid in all three.
    const std::size_t pages =
        std::min({selectQuestions.size(), UserAnswers.size(), selectAnswers.size()});
    for (std::size_t i = 0; i < pages; ++i) {
        for (std::size_t d = 0; d < domains.size(); ++d) {
            if (domains[d].contains(selectQuestions[i])) {
                ++rows[d].total;
                if (AnswerCheck::checkIfAnswerCorrectQuiet(UserAnswers[i], selectAnswers[i])) {
                    ++rows[d].correct;
                }
                // A question counts for the first domain that contains it, even if ranges overlap;
                // one that fits no domain is not counted.
                break;
            }
        }
    }
    std::vector<Row> shown;
    for (std::size_t d = 0; d < domains.size(); ++d) {
        if (rows[d].total == 0) {
            continue;
        }
        rows[d].name = domains[d].Name;
        // Only the score is used here, 75 for 3 of 4; the 0 and 1 merely give the unused pass mark
        // a valid division.
        rows[d].percent = AttemptScore::of(rows[d].correct, rows[d].total, 0, 1).score;
        shown.push_back(rows[d]);
    }
    // The stable sort leaves domains with equal percentages in their given order.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Row& a, const Row& b) { return a.percent < b.percent; });
    return shown;
}

}  // namespace

std::vector<DomainResult::Row> DomainResult::of(const std::vector<ExamDomain>& domains,
                                                const std::vector<std::int32_t>& selectQuestions,
                                                const std::vector<std::string>& UserAnswers,
                                                const std::vector<std::string>& selectAnswers) {
    return rowsOf(domains, selectQuestions, UserAnswers, selectAnswers);
}

std::vector<DomainResult::Row> DomainResult::of(
    const std::vector<ExamDomain>& domains, const std::vector<std::int32_t>& selectQuestions,
    const std::vector<std::string_view>& UserAnswers,
    const std::vector<std::string_view>& selectAnswers) {
    return rowsOf(domains, selectQuestions, UserAnswers, selectAnswers);
}

std::string DomainResult::rowText(const Row& row) {
    return row.name + " " + std::to_string(row.correct) + "/" + std::to_string(row.total) + " (" +
           LocaleNumber::text(row.percent) + "%)";
}

std::string DomainResult::text(const std::vector<Row>& rows) {
    std::string out;
    for (const Row& row : rows) {
        // The break goes before each row but the first, so the text has none at its end and no
        // rows give an empty string.
        if (!out.empty()) {
            out += "\n";
        }
        out += rowText(row);
    }
    return out;
}

}  // namespace exam
