/*
 * Gives the first reason a bank cannot be used, testing from the plainest fault to the one that
 * needs the lines indexed. Each reason is the end of a sentence, which refusal completes with the
 * file's path.
 */
#include "bank/BankCheck.h"

#include <vector>

#include "bank/BankCoverage.h"
#include "bank/BankHeaderIndex.h"
#include "bank/BankText.h"
#include "platform/io/ResourceStore.h"

namespace exam {

std::optional<std::string> BankCheck::refusalOf(std::string_view text, std::int32_t total) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return "is empty";
    }
    // A single LF anywhere passes, so CRLF files are accepted.
    if (text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos) {
        return "has lone CR line ends, so it reads as one line; save it with LF line ends";
    }
    const std::vector<std::string_view> lines = lineViews(text);
    const BankHeaderIndex index(lines);
    // One block in range is enough, as only a bank missing all of them is refused. A total below 1
    // is refused before the count is made.
    if (total < 1 || BankCoverage::missingBlocks(index, total) == total) {
        return "holds no question 1 to " + std::to_string(total) +
               " (no \"Question No : N\" line)";
    }
    return std::nullopt;
}

std::optional<std::string> BankCheck::refusal(const platform::ResourceStore& store,
                                              std::string_view examName, std::int32_t total) {
    const std::string file =
        (store.contentDir() / "text" / (std::string(examName) + ".txt")).string();
    const auto text = loadBankText(store, examName);
    if (!text) {
        return "the question bank " + file + " is missing or not a readable plain file";
    }
    if (auto why = refusalOf(*text, total)) {
        return "the question bank " + file + " " + *why;
    }
    return std::nullopt;
}

}  // namespace exam
