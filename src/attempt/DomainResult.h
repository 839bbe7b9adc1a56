#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ExamDomain.h"

namespace exam {

// The result of an attempt by domain: each domain's correct pages of its pages, weakest first,
// and the pages outside every domain on one last row, "Other".
class DomainResult {
public:
    static constexpr const char* kOtherName = "Other";

    struct Row {
        std::string name;
        std::size_t correct = 0;
        std::size_t total = 0;
        double percent = 0.0;  // as the score: single precision, two decimals
        bool other = false;    // the pages whose bank question lies in no domain
    };

    // Domains with no page are left out; ties keep the order of the domains. The Other row
    // comes last, and only when a page lies outside every domain; without domains there are
    // no rows at all.
    static std::vector<Row> of(const std::vector<ExamDomain>& domains,
                               const std::vector<std::int32_t>& selectQuestions,
                               const std::vector<std::string>& UserAnswers,
                               const std::vector<std::string>& selectAnswers);
    // The same over views of the answers (a record read in place).
    static std::vector<Row> of(const std::vector<ExamDomain>& domains,
                               const std::vector<std::int32_t>& selectQuestions,
                               const std::vector<std::string_view>& UserAnswers,
                               const std::vector<std::string_view>& selectAnswers);
    // The weakest domain: the first row, when some domain row did better; none when every
    // domain did equally well (a perfect result among them), or there is only one.
    static std::optional<std::string> weakest(const std::vector<Row>& rows);
    // "Routing 1/3 (33.33%)", one row a line.
    static std::string text(const std::vector<Row>& rows);
    static std::string rowText(const Row& row);
};

}  // namespace exam
