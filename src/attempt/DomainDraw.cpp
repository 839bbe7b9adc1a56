/*
 * Splits the requested page count between questions outside the domains and the domains
 * themselves, draws each part through AttemptState::drawPages, then shuffles the joined list. One
 * random engine serves all the steps in turn, so their order decides which exam a seed gives.
 */
#include "attempt/DomainDraw.h"

#include <algorithm>
#include <utility>

#include "attempt/AttemptState.h"
#include "attempt/DrawIndex.h"
#include "config/ExamDomainReader.h"

namespace exam {

std::vector<std::int32_t> DomainDraw::draw(std::int32_t count, std::int32_t totalQuestions,
                                           const std::vector<ExamDomain>& domains,
                                           std::mt19937& random) {
    const std::int32_t outside = ExamDomainReader::outsideQuota(domains, totalQuestions, count);
    const std::vector<std::int32_t> quotas = ExamDomainReader::quotas(domains, count - outside);
    std::vector<std::int32_t> pages;
    pages.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < domains.size(); ++i) {
        const ExamDomain& domain = domains[i];
        for (std::int32_t offset : AttemptState::drawPages(quotas[i], domain.size(), random)) {
            // Offsets count from 1 within the domain: with First = 11, offset 3 gives question 13.
            pages.push_back(domain.First + offset - 1);
        }
    }
    // Drawn after the domains, so that a bank without such questions draws as it always did.
    if (outside > 0) {
        const std::vector<std::int32_t> rest = ExamDomainReader::outside(domains, totalQuestions);
        for (std::int32_t offset :
             AttemptState::drawPages(outside, static_cast<std::int32_t>(rest.size()), random)) {
            pages.push_back(rest[static_cast<std::size_t>(offset - 1)]);
        }
    }
    // Fisher-Yates from the back: slot i - 1 swaps with an index in 0..i - 1, itself included,
    // which keeps all orders equally likely.
    for (std::size_t i = pages.size(); i > 1; --i) {
        std::swap(pages[i - 1], pages[DrawIndex::below(random, i)]);
    }
    return pages;
}

}  // namespace exam
