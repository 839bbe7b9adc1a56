#include "attempt/AttemptState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "attempt/AttemptFile.h"
#include "attempt/AttemptName.h"
#include "attempt/AttemptNumbering.h"
#include "attempt/AttemptReader.h"
#include "attempt/DomainDraw.h"
#include "attempt/DrawIndex.h"
#include "attempt/PageFingerprints.h"
#include "config/ExamDomainReader.h"
#include "platform/io/Log.h"

namespace exam {
namespace {

// Logs and returns the same reason, so a caller that passes the status on need not log it again.
platform::Error refuse(std::string reason) {
    platform::Log::warn(reason);
    return platform::Error{std::move(reason)};
}

}  // namespace

// Seeded from the system's random source, so draws differ between runs unless seed is called.
AttemptState::AttemptState() : random_(std::random_device{}()) {}

// Delegates so that the engine is seeded here too.
AttemptState::AttemptState(SettingsValues& settings, platform::DataDirectory& data)
    : AttemptState() {
    attach(settings, data);
}

void AttemptState::attach(SettingsValues& settings, platform::DataDirectory& data) {
    settings_ = &settings;
    data_ = &data;
}

platform::Status AttemptState::Load(const std::string& fileName) {
    if (settings_ == nullptr || data_ == nullptr) {
        return refuse("Attempt " + fileName + " not opened: no settings or data directory");
    }
    const bool newName = fileName == kNewPractice || fileName == kNewExam;
    if (!newName && !AttemptName::kindOf(fileName)) {
        return refuse("Attempt " + fileName + " not opened: not an attempt file name");
    }
    // Existence is tested before the request names are handled, so a file that is really called
    // "NewExam" is opened, not taken as a request for a new attempt.
    if (data_->exists(fileName)) {
        platform::Log::info("Exist Save File");
        return openSaved(fileName);
    }
    if (fileName != kNewPractice && fileName != kNewExam) {
        return refuse("Attempt " + fileName + " not opened: no such attempt file");
    }
    platform::Log::info("No Save File");
    return createNew(fileName);
}

platform::Status AttemptState::openSaved(const std::string& fileName) {
    auto record = AttemptReader::read(*data_, fileName, settings_->TotalQuestionsPro);
    if (!record) {
        return refuse("Attempt " + fileName + " not opened: " + record.error().message);
    }
    adopt(std::move(*record));
    takeCurrentKey();
    matchPages(fileName, false);
    settings_->saveFileName = fileName;
    return platform::Status::success();
}

// An attempt still running is judged by the key of this version of the bank, so that no
// withdrawn answer is taught or counted; an evaluated one keeps the key it was judged by.
void AttemptState::takeCurrentKey() {
    if (IsEvaluated) {
        return;
    }
    const std::vector<std::string>& key = settings_->QuestionAnswers;
    for (std::size_t i = 0; i < selectQuestions.size() && i < selectAnswers.size(); ++i) {
        const auto at = static_cast<std::size_t>(selectQuestions[i] - 1);
        if (at < key.size()) {
            selectAnswers[i] = key[at];
        }
    }
}

// A fresh attempt, or one without a usable page file (made before there were any), is taken
// as answered on the questions its pages show now. The page file records the question of each
// page answered or shown; a page never shown has taught nothing, so its key is that of now.
// Fingerprints are made only for pages recorded or asked for: opening a large attempt costs no
// fingerprint of a page never shown.
void AttemptState::matchPages(const std::string& fileName, bool fresh) {
    answeredOn_.assign(printer_ ? selectQuestions.size() : 0, kNoPrint);
    showsNow_.assign(answeredOn_.size(), kNoPrint);
    heldAnswers_.assign(selectQuestions.size(), std::nullopt);
    if (!printer_ || fresh) {
        return;
    }
    const auto pages = PageFingerprints::readFor(*data_, fileName, selectQuestions);
    for (std::size_t i = 0; i < answeredOn_.size() && i < UserAnswers.size(); ++i) {
        const std::uint64_t recorded = pages ? (*pages)[i].fingerprint : kNoPrint;
        if (!UserAnswers[i].empty()) {
            answeredOn_[i] = recorded;  // none recorded: taken as answered on what it shows
        } else if (recorded != kNoPrint && recorded == showsNow(i)) {
            answeredOn_[i] = recorded;
        } else if (pages && !IsEvaluated && i < keyAsMade_.size() && i < selectAnswers.size()) {
            // Never shown, or shown on a question it no longer shows: made anew on its question.
            keyAsMade_[i] = selectAnswers[i];
        }
    }
    if (IsEvaluated) {
        return;  // its result stays as judged; the page only shows no answer as the user's
    }
    for (std::size_t i = 0; i < answeredOn_.size(); ++i) {
        if (pageMoved(i)) {
            heldAnswers_[i] = std::exchange(UserAnswers[i], std::string());
        }
    }
}

void AttemptState::notePageShown(std::size_t page) {
    if (page < answeredOn_.size() && answeredOn_[page] == kNoPrint) {
        answeredOn_[page] = showsNow(page);
    }
}

std::uint64_t AttemptState::showsNow(std::size_t page) const {
    if (showsNow_[page] == kNoPrint) {
        const std::uint64_t print = printer_(selectQuestions[page]);
        showsNow_[page] = print == kNoPrint ? 1 : print;
    }
    return showsNow_[page];
}

bool AttemptState::pageMoved(std::size_t page) const {
    return page < answeredOn_.size() && answeredOn_[page] != kNoPrint &&
           answeredOn_[page] != showsNow(page);
}

void AttemptState::restoreMovedAnswers() {
    for (std::size_t i = 0; i < heldAnswers_.size() && i < UserAnswers.size(); ++i) {
        if (heldAnswers_[i] && UserAnswers[i].empty() && i < keyAsMade_.size()) {
            UserAnswers[i] = *std::exchange(heldAnswers_[i], std::nullopt);
            selectAnswers[i] = keyAsMade_[i];
        }
    }
}

const std::string& AttemptState::keyAsMade(std::size_t page) const {
    static const std::string none;
    return page < keyAsMade_.size() ? keyAsMade_[page] : none;
}

platform::Status AttemptState::createNew(const std::string& fileName) {
    // Reached only by a new-attempt name, whose word is the new attempt's mode.
    const bool practice = AttemptName::modeOf(fileName) == AttemptKind::Practice;
    std::int32_t count = practice ? settings_->TotalQuestionsPro : settings_->ExamQuestions;
    platform::Log::info("Questions Count:" + std::to_string(count));
    if (auto usable = checkSettingsFor(count); !usable) {
        return usable;
    }
    auto names = data_->listEntries();
    if (!names) {
        return names.error();
    }
    const std::string word(
        AttemptName::wordOf(practice ? AttemptKind::Practice : AttemptKind::Exam));
    auto number = nextAttemptNumber(*names, word);
    if (!number) {
        return refuse("No " + word + " attempt number is left");
    }
    ExamData record = freshRecord(practice, count);
    auto newName = createFile(word, *number, record);
    if (!newName) {
        return newName.error();
    }
    adopt(std::move(record));
    matchPages(*newName, true);
    settings_->saveFileName = *newName;
    // Also replaces a page file that a deleted attempt of the same name left; should this write
    // fail, the next save writes it.
    if (printer_) {
        if (auto written = writePages(*newName); !written) {
            platform::Log::warn(*newName + ": its page file was not written: " + written.message());
        }
    }
    return platform::Status::success();
}

// The new file never replaces one: a name taken meanwhile (by another app on the same folder)
// moves the attempt on to the next number.
platform::Result<std::string> AttemptState::createFile(const std::string& word, std::int32_t number,
                                                       const ExamData& record) {
    if (auto usable = checkRecord(record, settings_->TotalQuestionsPro); !usable) {
        return refuse("New " + word + " attempt not saved: " + usable.message());
    }
    const std::vector<std::uint8_t> bytes = AttemptFile::encode(record);
    // With number 7 and "Exam-7" taken, the loop goes on to "Exam-8". writeNew gives false for a
    // taken name, which is retried, and an error for a real failure, which ends the loop.
    for (std::int32_t n = number; n > 0; ++n) {
        std::string name = word + "-" + std::to_string(n);
        auto created = data_->writeNew(name, bytes);
        if (!created) {
            return created.error();
        }
        if (*created) {
            return name;
        }
        platform::Log::warn(name + " appeared meanwhile; the new attempt takes the next number");
        // Leaves before ++n would overflow a signed integer, which is undefined behaviour.
        if (n == std::numeric_limits<std::int32_t>::max()) {
            break;
        }
    }
    return refuse("No " + word + " attempt number is left");
}

ExamData AttemptState::freshRecord(bool practice, std::int32_t count) {
    auto size = static_cast<std::size_t>(count);
    ExamData record;  // page 1, not evaluated, no time
    record.UserAnswers.resize(size);
    record.markQuestions.resize(size, false);
    record.selectAnswers.resize(size);
    if (practice) {
        record.selectQuestions.resize(size);
        std::iota(record.selectQuestions.begin(), record.selectQuestions.end(), 1);
    } else {
        record.selectQuestions = ExamDomainReader::drawsByShare(settings_->Domains)
                                     ? DomainDraw::draw(count, settings_->TotalQuestionsPro,
                                                        settings_->Domains, random_)
                                     : drawPages(count, settings_->TotalQuestionsPro, random_);
        record.leftTime = settings_->ExamTime;
    }
    for (std::size_t i = 0; i < size; ++i) {
        auto key = static_cast<std::size_t>(record.selectQuestions[i] - 1);
        record.selectAnswers[i] = settings_->QuestionAnswers[key];
    }
    return record;
}

// Together the two checks ensure that each bank question of 1..TotalQuestionsPro has a key entry.
// A longer key is accepted, as the surplus is not read.
platform::Status AttemptState::checkSettingsFor(std::int32_t count) const {
    const SettingsValues& s = *settings_;
    if (count < 1 || count > s.TotalQuestionsPro) {
        return refuse("No new attempt of " + std::to_string(count) + " pages from a bank of " +
                      std::to_string(s.TotalQuestionsPro) + " questions");
    }
    if (s.QuestionAnswers.size() < static_cast<std::size_t>(s.TotalQuestionsPro)) {
        return refuse("No new attempt: the answer key has " +
                      std::to_string(s.QuestionAnswers.size()) + " entries for " +
                      std::to_string(s.TotalQuestionsPro) + " questions");
    }
    return platform::Status::success();
}

// Neither count may be negative, since both are cast to an unsigned size. When count exceeds the
// bank, the result stops at the whole bank.
std::vector<std::int32_t> AttemptState::drawPages(std::int32_t count, std::int32_t totalQuestions,
                                                  std::mt19937& random) {
    std::vector<std::int32_t> remaining(static_cast<std::size_t>(totalQuestions));
    std::iota(remaining.begin(), remaining.end(), 1);
    std::vector<std::int32_t> drawn;
    drawn.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count && !remaining.empty(); ++i) {
        auto at = remaining.begin() +
                  static_cast<std::ptrdiff_t>(DrawIndex::below(random, remaining.size()));
        drawn.push_back(*at);
        // Erasing keeps the rest in ascending order: from 1..5, index 2 draws 3 and leaves 1, 2,
        // 4, 5, where index 2 then draws 4. Filling the gap with the last element would be faster,
        // but would change the exam that a seed gives.
        remaining.erase(at);
    }
    return drawn;
}

platform::Status AttemptState::Save(const std::string& fileName) {
    if (settings_ == nullptr || data_ == nullptr) {
        return refuse("Attempt " + fileName + " not saved: no settings or data directory");
    }
    if (auto written = write(fileName, recordToSave()); !written) {
        return written;
    }
    return printer_ ? writePages(fileName) : platform::Status::success();
}

// The file keeps what other readers of it take for the attempt: while it runs, the key it was
// made with (each open judges by the key of the bank then); evaluated, the key it was judged
// by. A moved page's saved answer stays until the user answers the question the page shows.
ExamData AttemptState::recordToSave() {
    ExamData record = examData();
    if (!IsEvaluated && keyAsMade_.size() == record.selectAnswers.size()) {
        record.selectAnswers = keyAsMade_;
    }
    for (std::size_t i = 0; i < heldAnswers_.size() && i < record.UserAnswers.size(); ++i) {
        if (!heldAnswers_[i]) {
            continue;
        }
        if (record.UserAnswers[i].empty()) {
            record.UserAnswers[i] = *heldAnswers_[i];
        } else {  // answered on the question it shows, by the key of now
            answeredOn_[i] = showsNow(i);
            keyAsMade_[i] = record.selectAnswers[i] = selectAnswers[i];
            heldAnswers_[i].reset();
        }
    }
    return record;
}

platform::Status AttemptState::writePages(const std::string& fileName) {
    std::vector<PageFingerprints::Page> pages;
    pages.reserve(answeredOn_.size());
    for (std::size_t i = 0; i < answeredOn_.size() && i < selectQuestions.size(); ++i) {
        // A page answered since the last save was answered on the question it shows now.
        const bool answered = (i < UserAnswers.size() && !UserAnswers[i].empty()) ||
                              (i < heldAnswers_.size() && heldAnswers_[i]);
        if (answered && answeredOn_[i] == kNoPrint) {
            answeredOn_[i] = showsNow(i);
        }
        pages.push_back({selectQuestions[i], answeredOn_[i]});
    }
    return PageFingerprints::write(*data_, fileName, pages);
}

platform::Status AttemptState::write(const std::string& fileName, const ExamData& record) const {
    // The arrays are public and can be changed from outside, so the record is checked again before
    // it replaces a file that could still be opened.
    if (auto usable = checkRecord(record, settings_->TotalQuestionsPro); !usable) {
        return refuse("Attempt " + fileName + " not saved: " + usable.message());
    }
    return data_->writeAtomic(fileName, AttemptFile::encode(record));
}

ExamData AttemptState::examData() const {
    // The values are matched by position, so this list must follow the member order of ExamData.
    return ExamData{currentQuestion, UserAnswers, markQuestions, selectQuestions,
                    selectAnswers,   IsEvaluated, leftTime};
}

void AttemptState::adopt(ExamData record) {
    currentQuestion = record.currentQuestion;
    UserAnswers = std::move(record.UserAnswers);
    markQuestions = std::move(record.markQuestions);
    selectQuestions = std::move(record.selectQuestions);
    selectAnswers = std::move(record.selectAnswers);
    IsEvaluated = record.IsEvaluated;
    leftTime = record.leftTime;
    QuestionsCount = static_cast<std::int32_t>(selectQuestions.size());
    keyAsMade_ = selectAnswers;
}

namespace {

// The checks of a record, the same whether its texts are strings or views.
template <class Record>
platform::Status checkAnyRecord(const Record& record, std::int32_t totalQuestions) {
    std::size_t pages = record.selectQuestions.size();
    if (pages > static_cast<std::size_t>(std::max(totalQuestions, 0))) {
        // Every page names a bank question, and an attempt shows each at most once.
        return platform::Error{std::to_string(pages) + " pages, more than the " +
                               std::to_string(totalQuestions) + " questions of the bank"};
    }
    if (record.UserAnswers.size() != pages || record.markQuestions.size() != pages ||
        record.selectAnswers.size() != pages) {
        return platform::Error{"the page arrays differ in length (UserAnswers " +
                               std::to_string(record.UserAnswers.size()) + ", markQuestions " +
                               std::to_string(record.markQuestions.size()) + ", selectQuestions " +
                               std::to_string(pages) + ", selectAnswers " +
                               std::to_string(record.selectAnswers.size()) + ")"};
    }
    if (record.currentQuestion < 1 || static_cast<std::size_t>(record.currentQuestion) > pages) {
        return platform::Error{"currentQuestion " + std::to_string(record.currentQuestion) +
                               " is not a page of 1.." + std::to_string(pages)};
    }
    for (std::size_t i = 0; i < pages; ++i) {
        std::int32_t question = record.selectQuestions[i];
        if (question < 1 || question > totalQuestions) {
            return platform::Error{
                "selectQuestions[" + std::to_string(i) + "] = " + std::to_string(question) +
                " is not a bank question of 1.." + std::to_string(totalQuestions)};
        }
    }
    if (!std::isfinite(record.leftTime)) {
        return platform::Error{"leftTime is not a finite number"};
    }
    return platform::Status::success();
}

}  // namespace

platform::Status AttemptState::checkRecord(const ExamData& record, std::int32_t totalQuestions) {
    return checkAnyRecord(record, totalQuestions);
}

platform::Status AttemptState::checkRecord(const ExamDataView& record,
                                           std::int32_t totalQuestions) {
    return checkAnyRecord(record, totalQuestions);
}

}  // namespace exam
