#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/ExamDomain.h"

namespace exam {

// The result of an attempt by domain: each domain's correct pages of its pages, weakest first.
class DomainResult {
public:
    struct Row {
        std::string name;
        std::size_t correct = 0;
        std::size_t total = 0;
        double percent = 0.0;  // as the score: single precision, two decimals
    };

    // Pages whose bank question lies in no domain, and domains with no page, are left out.
    // Ties keep the order of the domains.
    static std::vector<Row> of(const std::vector<ExamDomain>& domains,
                               const std::vector<std::int32_t>& selectQuestions,
                               const std::vector<std::string>& UserAnswers,
                               const std::vector<std::string>& selectAnswers);
    // The same over views of the answers (a record read in place).
    static std::vector<Row> of(const std::vector<ExamDomain>& domains,
                               const std::vector<std::int32_t>& selectQuestions,
                               const std::vector<std::string_view>& UserAnswers,
                               const std::vector<std::string_view>& selectAnswers);
    // "Routing 1/3 (33.33%)", one row a line.
    static std::string text(const std::vector<Row>& rows);
    static std::string rowText(const Row& row);
};

}  // namespace exam
