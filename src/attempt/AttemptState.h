#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "attempt/ExamData.h"
#include "attempt/ExamDataView.h"
#include "config/Settings.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Result.h"

namespace exam {

// The attempt that the practice screen runs, and its attempt file: Load opens a saved attempt or
// makes a new one, Save writes it back. A refused Load or Save changes neither the state nor
// the file and gives the reason, which is also logged.
class AttemptState {
public:
    static constexpr std::string_view kNewPractice = "NewPractice";
    static constexpr std::string_view kNewExam = "NewExam";

    AttemptState();
    AttemptState(SettingsValues& settings, platform::DataDirectory& data);
    void attach(SettingsValues& settings, platform::DataDirectory& data);
    // Makes the draw of exam pages repeatable.
    void seed(std::uint32_t value) { random_.seed(value); }

    platform::Status Load(const std::string& fileName);
    platform::Status Save(const std::string& fileName);

    // What identifies the bank question a page shows (its fingerprint). With it, Load and Save
    // keep beside the attempt file which question each page was answered on (PageFingerprints);
    // without it they leave that file alone.
    using PagePrinter = std::function<std::uint64_t(std::int32_t bankQuestion)>;
    void setPagePrinter(PagePrinter printer) { printer_ = std::move(printer); }
    // Whether the page's saved answer was given on another question than the one the page
    // shows now. Not evaluated, such a page holds no answer here until the user gives one; its
    // saved answer stays in the file meanwhile.
    bool pageMoved(std::size_t page) const;
    // The page is shown: the next save records the question it shows.
    void notePageShown(std::size_t page);
    // The correct answer that the attempt file held for the page when it was opened: the key
    // the attempt was made with (evaluated: the one it was judged by).
    const std::string& keyAsMade(std::size_t page) const;
    // Before evaluating: a moved page the user did not answer again gets back its saved answer,
    // judged by the key of the question it was given on, so that the result shown is the one
    // every reader of the file computes.
    void restoreMovedAnswers();

    // The attempt as it stands here (for one not evaluated, judged by the current key).
    ExamData examData() const;
    // The pages of a new exam: count distinct bank questions of 1..totalQuestions, each taken
    // at a uniformly random index of those still left, in the order drawn.
    static std::vector<std::int32_t> drawPages(std::int32_t count, std::int32_t totalQuestions,
                                               std::mt19937& random);
    // Refuses a record whose arrays could not be indexed safely by page or by bank question:
    // more pages than bank questions, arrays of unequal length, currentQuestion outside 1..N (so
    // also N = 0), a bank question outside 1..totalQuestions, or a leftTime that is not a finite
    // number.
    static platform::Status checkRecord(const ExamData& record, std::int32_t totalQuestions);
    static platform::Status checkRecord(const ExamDataView& record, std::int32_t totalQuestions);

    std::int32_t currentQuestion = 1;
    std::int32_t QuestionsCount = 0;
    std::vector<std::string> UserAnswers;
    std::vector<bool> markQuestions;
    std::vector<std::int32_t> selectQuestions;
    std::vector<std::string> selectAnswers;
    bool IsEvaluated = false;
    float leftTime = 0.0f;

private:
    platform::Status openSaved(const std::string& fileName);
    platform::Status createNew(const std::string& fileName);
    platform::Result<std::string> createFile(const std::string& word, std::int32_t number,
                                             const ExamData& record);
    platform::Status checkSettingsFor(std::int32_t count) const;
    ExamData freshRecord(bool practice, std::int32_t count);
    platform::Status write(const std::string& fileName, const ExamData& record) const;
    void adopt(ExamData record);
    void takeCurrentKey();
    void matchPages(const std::string& fileName, bool fresh);
    ExamData recordToSave();
    platform::Status writePages(const std::string& fileName);

    PagePrinter printer_;
    std::vector<std::string> keyAsMade_;
    // Per page: the fingerprint of the question it was answered on or shown with (kNoPrint:
    // neither yet, or taken as the one it shows), and of the one it shows, made when first asked.
    static constexpr std::uint64_t kNoPrint = 0;
    std::uint64_t showsNow(std::size_t page) const;
    std::vector<std::uint64_t> answeredOn_;
    mutable std::vector<std::uint64_t> showsNow_;
    std::vector<std::optional<std::string>> heldAnswers_;  // saved answers of moved pages

    SettingsValues* settings_ = nullptr;
    platform::DataDirectory* data_ = nullptr;
    std::mt19937 random_;
};

}  // namespace exam
