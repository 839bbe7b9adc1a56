#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/Settings.h"
#include "start/HistoryFileName.h"

namespace exam {

// What the listing uses of one loaded attempt record: its answers as read from the file, or
// views of answers held as strings. What it views must outlive it.
struct HistoryRecord {
    HistoryRecord(std::span<const std::string_view> userAnswers,
                  std::span<const std::string_view> keys, bool isEvaluated)
        : UserAnswers(userAnswers), selectAnswers(keys), IsEvaluated(isEvaluated) {}
    HistoryRecord(const std::vector<std::string>& userAnswers, const std::vector<std::string>& keys,
                  bool isEvaluated)
        : heldUser_(userAnswers.begin(), userAnswers.end()),
          heldKeys_(keys.begin(), keys.end()),
          UserAnswers(heldUser_),
          selectAnswers(heldKeys_),
          IsEvaluated(isEvaluated) {}
    HistoryRecord(const HistoryRecord&) = delete;
    HistoryRecord& operator=(const HistoryRecord&) = delete;

private:
    std::vector<std::string_view> heldUser_;
    std::vector<std::string_view> heldKeys_;

public:
    std::span<const std::string_view> UserAnswers;
    std::span<const std::string_view> selectAnswers;
    bool IsEvaluated = false;
};

// The three-line text of a history entry: progress of an attempt in progress, or the score and
// verdict of an evaluated one, then the file's time.
class HistoryEntryText {
public:
    // Begins the entry's last line; the time follows it.
    static constexpr const char* kUpdatedLine = "\nupdated:";

    struct PageCounts {
        std::size_t total = 0;
        std::size_t unanswered = 0;
        std::size_t correct = 0;
    };

    // Unanswered pages (exactly empty answers) are counted and never judged; the others are
    // correct when they match their correct answer (a page without one is not correct).
    static PageCounts countPages(const HistoryRecord& record);

    static std::string text(std::string_view name, AttemptKind list, const HistoryRecord& record,
                            const SettingsValues& settings,
                            std::chrono::system_clock::time_point fileTime);
    // scoreNote follows the verdict of an evaluated attempt on its line.
    static std::string text(std::string_view name, AttemptKind list, const HistoryRecord& record,
                            const SettingsValues& settings, std::string_view timeShown,
                            std::string_view scoreNote = {});

    // The time as local time in the user's date and time forms: in the browser the page's locale
    // (its short date and medium time), elsewhere the global C++ locale's put_time "%x %X" (its
    // short date, a space, its time). A time that cannot be converted gives "".
    static std::string timeText(std::chrono::system_clock::time_point time);
};

}  // namespace exam
