/*
 * Builds a fresh practice record from a list of bank questions and stores it under the first free
 * practice name. The input and the finished record are checked before anything is written, so a
 * refusal leaves the directory untouched. The directory listing only suggests a number; the write
 * that creates the file decides whether the name is free. Any old page file is removed only after
 * that write succeeds, since until then it may belong to an existing attempt.
 */
#include "attempt/RetryAttempt.h"

#include <limits>

#include "attempt/AttemptFile.h"
#include "attempt/AttemptName.h"
#include "attempt/AttemptNumbering.h"
#include "attempt/AttemptState.h"
#include "attempt/ExamData.h"
#include "attempt/PageFingerprints.h"
#include "platform/io/Log.h"

namespace exam {
namespace {

// Logs the reason before moving it into the error, so log and caller get the same text. Storage
// errors from list and writeNew are passed on without this log line.
platform::Error refuse(std::string reason) {
    platform::Log::warn(reason);
    return platform::Error{std::move(reason)};
}

ExamData retryRecord(const SettingsValues& settings, std::span<const std::int32_t> questions) {
    ExamData record;  // page 1, not evaluated, no time: a practice
    record.UserAnswers.resize(questions.size());
    record.markQuestions.resize(questions.size(), false);
    record.selectQuestions.assign(questions.begin(), questions.end());
    // Runs before checkRecord, so it must cope with numbers outside the bank. Question 1 reads key
    // 0; question 0 becomes -1, wraps to a huge index, fails the bound and gets an empty key.
    for (std::int32_t question : questions) {
        const auto key = static_cast<std::size_t>(question - 1);
        record.selectAnswers.push_back(
            key < settings.QuestionAnswers.size() ? settings.QuestionAnswers[key] : std::string());
    }
    return record;
}

}  // namespace

platform::Result<std::string> RetryAttempt::create(const SettingsValues& settings,
                                                   platform::DataDirectory& data,
                                                   std::span<const std::int32_t> bankQuestions) {
    if (bankQuestions.empty()) {
        return refuse("No retry attempt: no pages to practise again");
    }
    // A short key would otherwise give some pages an empty correct answer without notice. A
    // negative total turns into a huge unsigned value and is refused here too.
    if (settings.QuestionAnswers.size() < static_cast<std::size_t>(settings.TotalQuestionsPro)) {
        return refuse("No retry attempt: the answer key is shorter than the bank");
    }
    const ExamData record = retryRecord(settings, bankQuestions);
    if (auto usable = AttemptState::checkRecord(record, settings.TotalQuestionsPro); !usable) {
        return refuse("No retry attempt: " + usable.message());
    }
    auto names = data.list();
    if (!names) {
        return names.error();
    }
    // A retry is a practice: it is numbered, named and listed as one.
    const std::string word(AttemptName::wordOf(AttemptKind::Practice));
    auto number = nextAttemptNumber(*names, word);
    if (!number) {
        return refuse("No Practice attempt number is left");
    }
    // The bytes do not depend on the name, so one encoding serves every try below.
    const auto bytes = AttemptFile::encode(record);
    for (std::int32_t n = *number; n > 0; ++n) {
        std::string name = word + "-" + std::to_string(n);
        auto created = data.writeNew(name, bytes);
        if (!created) {
            return created.error();
        }
        // A false value means the name is taken, so the loop tries the next: if Practice-4 exists,
        // Practice-5 follows.
        if (*created) {
            // A page file a deleted attempt of this name left would speak for other pages.
            if (auto stale = PageFingerprints::removeFor(data, name); !stale) {
                // The attempt is already on disk, so a failed cleanup is logged and the new name
                // is still returned.
                platform::Log::warn(name + ": an old page file stays: " + stale.message());
            }
            platform::Log::info("Retry attempt " + name + " of " +
                                std::to_string(bankQuestions.size()) + " questions");
            return name;
        }
        // Tested before ++n, because going past the largest int32 would be undefined behaviour.
        if (n == std::numeric_limits<std::int32_t>::max()) {
            break;
        }
    }
    return refuse("No Practice attempt number is left");
}

}  // namespace exam
