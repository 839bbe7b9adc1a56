/*
 * Compares the question each saved answer was given on with the question a new bank has under the
 * same number, and collects the answers for which the two differ. SavedPages::find reads the
 * attempts of a data folder and fills a Result; report and toJson only format that Result.
 * Questions are compared by fingerprint, and their text is fetched just for display.
 */
#include "tools/SavedPages.h"

#include <algorithm>
#include <set>

#include "attempt/AttemptFile.h"
#include "attempt/AttemptName.h"
#include "attempt/PageFingerprints.h"
#include "bank/QuestionFingerprint.h"
#include "bank/QuestionParser.h"
#include "bank/TextUtil.h"

namespace exam {
namespace {

// No attempt of any bank comes near this; a larger file is no attempt.
constexpr std::size_t kMaxAttemptBytes = 64 * 1024 * 1024;
constexpr std::size_t kShownCharacters = 60;

// Puts a text on one line: a run of white space becomes one space, and other control bytes become
// '?'.
std::string shortText(std::string_view text) {
    std::string out;
    for (const char c : trimWhiteSpace(text)) {
        const bool space = c == '\n' || c == '\r' || c == '\t' || c == ' ';
        if (space && (out.empty() || out.back() == ' ')) {
            continue;
        }
        out += space ? ' ' : (static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    }
    if (out.size() > kShownCharacters) {
        // The limit counts bytes, so the cut may fall inside a UTF-8 character. Continuation bytes
        // have the top bits 10, and stepping back over them finds the character's first byte: for
        // a two-byte character starting at 59, the cut moves from 60 to 59.
        std::size_t cut = kShownCharacters;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        out = out.substr(0, cut) + "…";
    }
    return out;
}

// The question is parsed as page 1, so its text starts with "Q1. ", four characters that are
// dropped here. The min keeps substr from throwing on a shorter or empty text.
std::string questionText(const QuestionParser& parser, std::int32_t question) {
    std::string text = parser.parse(1, question, "").CurrentQuestinData;
    return text.substr(std::min(text.size(), std::string_view("Q1. ").size()));
}

}  // namespace

SavedPages::Result SavedPages::find(const platform::DataDirectory& data,
                                    const std::vector<std::string>& before,
                                    const std::vector<std::string>& after) {
    const QuestionParser oldBank(before);
    const QuestionParser newBank(after);
    Result result;
    auto names = data.list();
    if (!names) {
        result.unreadable.push_back(data.path().string() + ": " + names.error().message);
        return result;
    }
    // Sorted so that the report's order does not depend on how the folder is listed.
    std::sort(names->begin(), names->end());
    for (const std::string& name : *names) {
        if (!AttemptName::kindOf(name)) {
            continue;
        }
        auto bytes = data.read(name, kMaxAttemptBytes);
        auto record =
            bytes ? AttemptFile::decode(*bytes) : platform::Result<ExamData>(bytes.error());
        if (!record) {
            result.unreadable.push_back(name);
            continue;
        }
        ++result.attempts;
        const auto pages = PageFingerprints::readFor(data, name, record->selectQuestions);
        // Bounded by the shorter list, so that a record whose two lists differ in length is not
        // read past its end.
        const std::size_t count =
            std::min(record->selectQuestions.size(), record->UserAnswers.size());
        for (std::size_t i = 0; i < count; ++i) {
            const std::int32_t question = record->selectQuestions[i];
            const std::string& answer = record->UserAnswers[i];
            if (answer.empty() || question < 1) {
                continue;
            }
            // A page file records no question (0) for a page neither answered nor shown.
            const std::uint64_t recorded = pages ? (*pages)[i].fingerprint : 0;
            const std::uint64_t answeredOn =
                recorded != 0 ? recorded : QuestionFingerprint::of(oldBank, question);
            // Equal fingerprints mean that the number still leads to the question that was
            // answered, so there is nothing to report.
            if (answeredOn == QuestionFingerprint::of(newBank, question)) {
                continue;
            }
            result.moved.push_back(
                {name, i + 1, question, answer, shortText(questionText(newBank, question))});
        }
    }
    return result;
}

std::vector<std::string> SavedPages::report(const Result& result) {
    std::vector<std::string> lines;
    // A set, since one attempt can have several moved pages: two such pages in one of five
    // attempts give "saved: 2 answers in 1 of 5 attempts".
    std::set<std::string> attempts;
    for (const Moved& m : result.moved) {
        attempts.insert(m.attempt);
        lines.push_back(m.attempt + ": page " + std::to_string(m.page) + " (Q" +
                        std::to_string(m.bankQuestion) + "): the answer " + shortText(m.answer) +
                        " would show on " +
                        (m.nowText.empty() ? std::string("no question (none of that number)")
                                           : "another question: " + m.nowText));
    }
    for (const std::string& name : result.unreadable) {
        lines.push_back(name + ": not a readable attempt, not checked");
    }
    lines.push_back("saved: " + std::to_string(result.moved.size()) + " answers in " +
                    std::to_string(attempts.size()) + " of " + std::to_string(result.attempts) +
                    " attempts would show on other questions");
    return lines;
}

nlohmann::json SavedPages::toJson(const Result& result) {
    nlohmann::json list = nlohmann::json::array();
    for (const Moved& m : result.moved) {
        list.push_back({{"attempt", m.attempt},
                        {"page", m.page},
                        {"question", m.bankQuestion},
                        {"answer", m.answer},
                        {"nowText", m.nowText}});
    }
    return list;
}

}  // namespace exam
