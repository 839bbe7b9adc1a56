/*
 * Reads the exam's topic ranges from the configuration and works out how many exam questions each
 * one supplies. Reading settles only the shape of the entries; checking compares them with the
 * question totals, so it has to follow once those totals are known. When shares are given,
 * questions outside every range first get their proportional part of the exam, and the shares
 * divide what remains. The check runs this same arithmetic to refuse a share its range can't fill.
 */
#include "config/ExamDomainReader.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>

namespace exam {
namespace {

using nlohmann::json;
using platform::Error;

// index counts from 0, so the second domain is reported as Domains[1].
Error entryError(std::string_view file, std::size_t index, std::string_view what) {
    return Error{std::string(file) + ": Domains[" + std::to_string(index) +
                 "]: " + std::string(what)};
}

// Returns false, with out unchanged, for anything but an integer that fits 32 bits; the caller
// words the message. The unsigned case comes first so that a huge value can't wrap to a negative
// one.
bool wholeNumber(const json& value, std::int32_t& out) {
    if (!value.is_number_integer()) {
        return false;
    }
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return false;
        }
        out = static_cast<std::int32_t>(v);
        return true;
    }
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max()) {
        return false;
    }
    out = static_cast<std::int32_t>(v);
    return true;
}

// May leave domain half filled on failure, which is harmless to the result because read then
// discards its whole list.
std::optional<Error> readEntry(const json& entry, std::string_view file, std::size_t index,
                               ExamDomain& domain) {
    if (!entry.is_object()) {
        return entryError(file, index, "must be an object");
    }
    for (const auto& [key, value] : entry.items()) {
        (void)value;
        if (key != "Name" && key != "Questions" && key != "ExamShare") {
            return entryError(file, index, key + " is not a domain field");
        }
    }
    auto name = entry.find("Name");
    if (name == entry.end() || !name->is_string() || name->get<std::string>().empty()) {
        return entryError(file, index, "Name must be a non-empty string");
    }
    domain.Name = name->get<std::string>();
    auto range = entry.find("Questions");
    // The order of these tests matters: the array and size checks must precede the access to
    // elements 0 and 1. A reversed pair such as [9, 3] passes here and is refused in check.
    if (range == entry.end() || !range->is_array() || range->size() != 2 ||
        !wholeNumber((*range)[0], domain.First) || !wholeNumber((*range)[1], domain.Last)) {
        return entryError(file, index, "Questions must be [FIRST, LAST], two whole numbers");
    }
    // Without ExamShare the domain keeps kNoShare. A -1 written in the file is refused, so it
    // can't pass for that marker.
    if (auto share = entry.find("ExamShare"); share != entry.end()) {
        if (!wholeNumber(*share, domain.ExamShare) || domain.ExamShare < 0 ||
            domain.ExamShare > 100) {
            return entryError(file, index, "ExamShare must be a whole percent of 0..100");
        }
    }
    return std::nullopt;
}

}  // namespace

// An absent "Domains" keeps the list already in out, while an empty array replaces it with no
// domains at all.
std::optional<Error> ExamDomainReader::read(const json& config, std::string_view file,
                                            std::vector<ExamDomain>& out) {
    auto it = config.find("Domains");
    if (it == config.end()) {
        return std::nullopt;
    }
    if (!it->is_array()) {
        return Error{std::string(file) + ": Domains: must be an array of domains"};
    }
    std::vector<ExamDomain> domains(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        if (auto e = readEntry((*it)[i], file, i, domains[i])) {
            return e;
        }
    }
    out = std::move(domains);
    return std::nullopt;
}

std::optional<Error> ExamDomainReader::check(const std::vector<ExamDomain>& domains,
                                             std::int32_t totalQuestions,
                                             std::int32_t examQuestions, std::string_view file) {
    // Used below to tell the three cases apart: no domain has a share, all have one, or only some
    // do.
    const std::size_t shared = static_cast<std::size_t>(
        std::count_if(domains.begin(), domains.end(), [](const auto& d) { return d.hasShare(); }));
    for (std::size_t i = 0; i < domains.size(); ++i) {
        const ExamDomain& d = domains[i];
        // Past this test First <= Last holds, so size() is at least 1.
        if (d.First < 1 || d.Last > totalQuestions || d.First > d.Last) {
            return entryError(
                file, i,
                "Questions [" + std::to_string(d.First) + ", " + std::to_string(d.Last) +
                    "] is not a range of bank questions 1.." + std::to_string(totalQuestions));
        }
        for (std::size_t k = 0; k < i; ++k) {
            // Two inclusive ranges overlap when each starts no later than the other ends: [1, 50]
            // and [50, 80] share question 50. Comparing with earlier entries only still covers
            // every pair once.
            if (d.First <= domains[k].Last && domains[k].First <= d.Last) {
                return entryError(file, i, "Questions overlap those of " + domains[k].Name);
            }
        }
    }
    if (shared != 0 && shared != domains.size()) {
        return Error{std::string(file) +
                     ": Domains: ExamShare must be given on every domain or on none"};
    }
    // Also the way out for an empty list; the sum test below would refuse it with a sum of 0.
    if (shared == 0) {
        return std::nullopt;
    }
    const std::int32_t sum =
        std::accumulate(domains.begin(), domains.end(), 0,
                        [](std::int32_t s, const auto& d) { return s + d.ExamShare; });
    if (sum != 100) {
        return Error{std::string(file) + ": Domains: the ExamShare values sum to " +
                     std::to_string(sum) + ", not 100"};
    }
    // With 100 bank questions, 10 of them in no domain, and an exam of 50, outsideQuota gives 5
    // and the shares divide the other 45.
    const auto counts =
        quotas(domains, examQuestions - outsideQuota(domains, totalQuestions, examQuestions));
    for (std::size_t i = 0; i < domains.size(); ++i) {
        if (counts[i] > domains[i].size()) {
            return entryError(file, i,
                              "its share takes " + std::to_string(counts[i]) +
                                  " exam questions from a range of " +
                                  std::to_string(domains[i].size()));
        }
    }
    return std::nullopt;
}

// Divides by largest remainder. For 10 questions at 33, 33 and 34 percent, the whole parts are 3,
// 3 and 3 with remainders 30, 30 and 40; the one question left goes to the third domain, giving 3,
// 3 and 4. Shares that sum to 100 give counts that sum to examQuestions.
std::vector<std::int32_t> ExamDomainReader::quotas(const std::vector<ExamDomain>& domains,
                                                   std::int32_t examQuestions) {
    std::vector<std::int32_t> counts(domains.size(), 0);
    std::vector<std::int64_t> remainders(domains.size(), 0);
    std::int64_t given = 0;
    for (std::size_t i = 0; i < domains.size(); ++i) {
        // Multiplied in 64 bits to avoid overflow. max turns kNoShare into a share of 0.
        const std::int64_t exact = std::int64_t{examQuestions} * std::max(domains[i].ExamShare, 0);
        counts[i] = static_cast<std::int32_t>(exact / 100);
        remainders[i] = exact % 100;
        given += counts[i];
    }
    std::vector<std::size_t> order(domains.size());
    std::iota(order.begin(), order.end(), 0);
    // A stable sort keeps equal remainders in list order, so ties go to the earlier domain and the
    // result is repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
    // Hands out at most one extra question per domain. With shares below 100 in total, the counts
    // can therefore still fall short of examQuestions.
    for (std::size_t k = 0; k < order.size() && given < examQuestions; ++k, ++given) {
        ++counts[order[k]];
    }
    return counts;
}

// Returns the numbers in ascending order. Without domains that is the whole bank; a total below 1
// gives an empty list.
std::vector<std::int32_t> ExamDomainReader::outside(const std::vector<ExamDomain>& domains,
                                                    std::int32_t totalQuestions) {
    std::vector<std::int32_t> questions;
    for (std::int32_t q = 1; q <= totalQuestions; ++q) {
        if (std::none_of(domains.begin(), domains.end(),
                         [q](const ExamDomain& d) { return d.contains(q); })) {
            questions.push_back(q);
        }
    }
    return questions;
}

// The part of the exam due to questions in no domain, in proportion to their number and rounded
// half up: 10 such questions of 100 and an exam of 25 make 2.5, so 3.
std::int32_t ExamDomainReader::outsideQuota(const std::vector<ExamDomain>& domains,
                                            std::int32_t totalQuestions,
                                            std::int32_t examQuestions) {
    // Also keeps the division below from dividing by zero.
    if (totalQuestions <= 0 || examQuestions <= 0) {
        return 0;
    }
    const auto gaps = static_cast<std::int64_t>(outside(domains, totalQuestions).size());
    const std::int64_t quota = (std::int64_t{examQuestions} * gaps * 2 + totalQuestions) /
                               (2 * std::int64_t{totalQuestions});
    // The caps matter when the exam is larger than the bank: 20 exam questions from a bank of 10
    // with 4 outside would give 8, which is cut to 4.
    return static_cast<std::int32_t>(std::min({quota, gaps, std::int64_t{examQuestions}}));
}

bool ExamDomainReader::drawsByShare(const std::vector<ExamDomain>& domains) {
    // all_of is true for an empty list, hence the separate test.
    return !domains.empty() &&
           std::all_of(domains.begin(), domains.end(), [](const auto& d) { return d.hasShare(); });
}

}  // namespace exam
