/*
 * Counts an attempt's pages and correct answers per domain, turns the counts into sorted rows and
 * renders those as text. Both public overloads go through one template, so owned strings and views
 * are counted by the same rules. The search for the weakest domain takes its candidate from the
 * front row, so it needs the rows in the order they were built here.
 */
#include "attempt/DomainResult.h"

#include <algorithm>

#include "attempt/AnswerCheck.h"
#include "attempt/AttemptScore.h"
#include "attempt/LocaleNumber.h"

namespace exam {

namespace {

template <class Answers>
std::vector<DomainResult::Row> rowsOf(const std::vector<ExamDomain>& domains,
                                      const std::vector<std::int32_t>& selectQuestions,
                                      const Answers& UserAnswers, const Answers& selectAnswers) {
    using Row = DomainResult::Row;
    if (domains.empty()) {
        return {};
    }
    // One row a domain, and the Other row last.
    std::vector<Row> rows(domains.size() + 1);
    // The shortest array sets the bound, so unequal lengths never index past an end; surplus
    // entries are not counted.
    const std::size_t pages =
        std::min({selectQuestions.size(), UserAnswers.size(), selectAnswers.size()});
    for (std::size_t i = 0; i < pages; ++i) {
        // The first domain that contains the question takes the page. When none does, d stops at
        // domains.size(), which is the index of the Other row.
        std::size_t d = 0;
        while (d < domains.size() && !domains[d].contains(selectQuestions[i])) {
            ++d;
        }
        ++rows[d].total;
        if (AnswerCheck::checkIfAnswerCorrectQuiet(UserAnswers[i], selectAnswers[i])) {
            ++rows[d].correct;
        }
    }
    std::vector<Row> shown;
    for (std::size_t d = 0; d < rows.size(); ++d) {
        if (rows[d].total == 0) {
            continue;
        }
        rows[d].other = d == domains.size();
        rows[d].name = rows[d].other ? DomainResult::kOtherName : domains[d].Name;
        rows[d].percent = AttemptScore::of(rows[d].correct, rows[d].total, 0, 1).score;
        shown.push_back(rows[d]);
    }
    // When just one of the two is Other, the domain goes first, even if Other stands at 0 percent
    // and the domain at 100.
    std::stable_sort(shown.begin(), shown.end(), [](const Row& a, const Row& b) {
        return a.other != b.other ? b.other : a.percent < b.percent;
    });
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

std::optional<std::string> DomainResult::weakest(const std::vector<Row>& rows) {
    // Other sorts last, so finding it in front means that no domain has a page.
    if (rows.empty() || rows.front().other) {
        return std::nullopt;
    }
    // The front row has the lowest percentage, so one higher domain row is enough: 33.33 and 50
    // name the first, 50 and 50 name none.
    const bool someBetter = std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
        return !row.other && row.percent > rows.front().percent;
    });
    return someBetter ? std::optional<std::string>(rows.front().name) : std::nullopt;
}

std::string DomainResult::rowText(const Row& row) {
    return row.name + " " + std::to_string(row.correct) + "/" + std::to_string(row.total) + " (" +
           LocaleNumber::text(row.percent) + "%)";
}

std::string DomainResult::text(const std::vector<Row>& rows) {
    std::string out;
    for (const Row& row : rows) {
        // The break goes before each row but the first, so the text has no trailing newline.
        if (!out.empty()) {
            out += "\n";
        }
        out += rowText(row);
    }
    return out;
}

}  // namespace exam
