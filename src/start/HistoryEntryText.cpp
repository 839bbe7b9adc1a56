#include "start/HistoryEntryText.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>
#include <utility>

#include "attempt/AnswerCheck.h"
#include "attempt/AttemptScore.h"
#include "attempt/LocaleNumber.h"
#include "attempt/UserAnswerEncoding.h"
#include "platform/io/LocalTime.h"

namespace exam {
namespace {

// True when the locale formats times as the classic locale does: the same time_put facet.
bool usesClassicTimeForms(const std::locale& locale) {
    using TimePut = std::time_put<char>;
    return &std::use_facet<TimePut>(locale) == &std::use_facet<TimePut>(std::locale::classic());
}

void appendTwoDigits(std::string& out, int value) {
    const int v = ((value % 100) + 100) % 100;
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
}

// The classic locale's "%x %X": "%m/%d/%y %H:%M:%S", written without a stream, which costs far
// more than the text when every history entry formats its time.
std::string classicTimeText(const std::tm& local) {
    std::string out;
    out.reserve(17);
    appendTwoDigits(out, local.tm_mon + 1);
    out += '/';
    appendTwoDigits(out, local.tm_mday);
    out += '/';
    appendTwoDigits(out, local.tm_year + 1900);
    out += ' ';
    appendTwoDigits(out, local.tm_hour);
    out += ':';
    appendTwoDigits(out, local.tm_min);
    out += ':';
    appendTwoDigits(out, local.tm_sec);
    return out;
}

}  // namespace

HistoryEntryText::PageCounts HistoryEntryText::countPages(const HistoryRecord& record) {
    PageCounts counts;
    counts.total = record.UserAnswers.size();
    for (std::size_t j = 0; j < record.UserAnswers.size(); ++j) {
        const std::string_view answer = record.UserAnswers[j];
        if (UserAnswerEncoding::isUnanswered(answer)) {
            ++counts.unanswered;
        } else if (j < record.selectAnswers.size() &&
                   AnswerCheck::checkIfAnswerCorrectQuiet(answer, record.selectAnswers[j])) {
            ++counts.correct;
        }
    }
    return counts;
}

std::string HistoryEntryText::text(std::string_view name, AttemptKind list,
                                   const HistoryRecord& record, const SettingsValues& settings,
                                   std::chrono::system_clock::time_point fileTime) {
    return text(name, list, record, settings, timeText(fileTime));
}

std::string HistoryEntryText::text(std::string_view name, AttemptKind list,
                                   const HistoryRecord& record, const SettingsValues& settings,
                                   std::string_view timeShown, std::string_view scoreNote) {
    const PageCounts counts = countPages(record);
    constexpr std::size_t kLongestWords = 48;  // the fixed words of the longest form, and a score
    std::string entry;
    entry.reserve(name.size() + kLongestWords + scoreNote.size() + timeShown.size());
    entry += name;
    if (record.IsEvaluated) {
        const AttemptScore score = AttemptScore::of(counts.correct, counts.total,
                                                    settings.PassScores, settings.TotalScores);
        entry += " (Completed)\nScore: ";
        entry += LocaleNumber::text(score.score);
        entry += "%, ";
        entry += score.verdict();
        entry += scoreNote;
    } else {
        entry += list == AttemptKind::Practice ? " (In progress)\nUnanswered: "
                                               : " (In progress)\nunanswered: ";
        entry += std::to_string(counts.unanswered);
    }
    entry += kUpdatedLine;
    entry += timeShown;
    return entry;
}

std::string HistoryEntryText::timeText(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    if (auto shown = platform::LocalTime::localeText(seconds)) {
        return std::move(*shown);
    }
    std::tm local{};
    if (!platform::LocalTime::of(seconds, local)) {
        return "";
    }
    if (const std::locale current; usesClassicTimeForms(current)) {
        return classicTimeText(local);
    }
    // One stream for every entry: making a stream and its locale caches costs more than the
    // formatting. It takes the global locale again whenever that has changed.
    static std::ostringstream out;  // the UI thread only
    if (const std::locale current; out.getloc() != current) {
        out.imbue(current);
    }
    out.str(std::string());
    out.clear();
    out << std::put_time(&local, "%x %X");
    return out.str();
}

}  // namespace exam
