#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/ExamDomain.h"
#include "platform/io/Result.h"

namespace exam {

// The optional "Domains" of exam.json:
// [{"Name": "...", "Questions": [FIRST, LAST], "ExamShare": PERCENT}, ...].
class ExamDomainReader {
public:
    // Reads the field when present; an error names the entry and what is wrong with it.
    static std::optional<platform::Error> read(const nlohmann::json& config, std::string_view file,
                                               std::vector<ExamDomain>& out);
    // Ranges within 1..totalQuestions that do not overlap; shares on every domain or on none,
    // summing to 100, each domain holding the questions its share takes of an exam (of the
    // exam's questions that outsideQuota leaves to the domains).
    static std::optional<platform::Error> check(const std::vector<ExamDomain>& domains,
                                                std::int32_t totalQuestions,
                                                std::int32_t examQuestions, std::string_view file);
    // Each domain's number of exam questions: its share of examQuestions, rounded by largest
    // remainder (ties to the earlier domain) so that the numbers add up to examQuestions.
    static std::vector<std::int32_t> quotas(const std::vector<ExamDomain>& domains,
                                            std::int32_t examQuestions);
    // Bank questions 1..totalQuestions that lie in no domain, in order.
    static std::vector<std::int32_t> outside(const std::vector<ExamDomain>& domains,
                                             std::int32_t totalQuestions);
    // The exam questions a draw by share takes from outside every domain: their part of the
    // bank, rounded to the nearest (half up). The domains' shares divide the rest.
    static std::int32_t outsideQuota(const std::vector<ExamDomain>& domains,
                                     std::int32_t totalQuestions, std::int32_t examQuestions);
    // Every domain carries a share, so a new exam draws by domain.
    static bool drawsByShare(const std::vector<ExamDomain>& domains);
};

}  // namespace exam
