/*
 * Scores the evaluated exams found in the data directory and shows them as a chart with a summary
 * once there are two. refresh does the whole job from the files each time, and start runs it
 * first. Between runs only shifted_ is remembered, so that the list is moved once per change of
 * visibility.
 */
#include "start/ScoreChart.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "attempt/AttemptNumbering.h"
#include "attempt/AttemptReader.h"
#include "attempt/AttemptScore.h"
#include "attempt/LocaleNumber.h"
#include "config/Settings.h"
#include "platform/io/DataDirectory.h"
#include "platform/runtime/Runtime.h"
#include "start/HistoryEntryText.h"
#include "start/HistoryFileName.h"

namespace exam {

void ScoreChart::describe(platform::Describer<ScoreChart>& d) {
    d.field("Panel", &ScoreChart::Panel)
        .field("Chart", &ScoreChart::Chart)
        .field("Summary", &ScoreChart::Summary)
        .field("List", &ScoreChart::List)
        .length("listShift", &ScoreChart::listShift);
}

std::vector<double> ScoreChart::scores(platform::DataDirectory& data,
                                       const SettingsValues& settings) {
    // The map orders scores by number, so exam 10 follows exam 9 whatever order the directory
    // lists them in. Of two files with the same number, the one read later keeps its score.
    std::map<std::int32_t, double> byNumber;
    auto names = data.list();
    // A folder that cannot be listed counts as one without exams, which hides the chart.
    if (!names) {
        return {};
    }
    for (const std::string& name : *names) {
        const auto list = HistoryFileName::listOf(name);
        const auto number = attemptNumber(name, AttemptName::wordOf(AttemptKind::Exam));
        if (!list || *list != AttemptKind::Exam || !number) {
            continue;
        }
        // Bounded and checked as the history entries read it; an unreadable file has no score.
        const auto viewed = AttemptReader::readView(data, name, settings.TotalQuestionsPro);
        if (!viewed || !viewed->record.IsEvaluated) {
            continue;
        }
        // This views the answers of viewed, which must live until the pages are counted.
        const HistoryRecord history{viewed->record.UserAnswers, viewed->record.selectAnswers, true};
        const auto counts = HistoryEntryText::countPages(history);
        byNumber[*number] = AttemptScore::of(counts.correct, counts.total, settings.PassScores,
                                             settings.TotalScores)
                                .score;
    }
    std::vector<double> out;
    for (const auto& [number, score] : byNumber) {
        out.push_back(score);
    }
    return out;
}

// The scores must come in attempt order, because the last element is shown as the latest. With 80,
// 60 and 70.5 the best is 80, the last 70.5 and the average 70.17.
std::string ScoreChart::summaryText(const std::vector<double>& scores) {
    if (scores.empty()) {
        return "";
    }
    const double best = *std::max_element(scores.begin(), scores.end());
    // The start value 0.0 makes the sum a double; an integer 0 would cut off the decimals at each
    // step.
    const double average =
        std::accumulate(scores.begin(), scores.end(), 0.0) / static_cast<double>(scores.size());
    return "best " + LocaleNumber::text(best) + "% / last " + LocaleNumber::text(scores.back()) +
           "% / average " + LocaleNumber::text(AttemptScore::roundHundredths(average)) + "%";
}

void ScoreChart::start() {
    refresh();
}

void ScoreChart::refresh() {
    auto* data = runtime().service<platform::DataDirectory>();
    static const SettingsValues defaults;
    const SettingsValues& settings = Settings::control ? *Settings::control : defaults;
    const std::vector<double> taken = data ? scores(*data, settings) : std::vector<double>{};
    const bool shown = taken.size() >= 2;
    if (Panel) {
        Panel->setActive(shown);
    }
    // The shift is relative to the current offset, so it may happen only when visibility changes.
    // With a listShift of 120, showing takes 120 off the top offset and hiding adds it back.
    // listShift must stay the same in between, or the list does not return to its place.
    if (List && shown != shifted_) {
        auto& rect = List->editTransform();
        const float shift = shown ? -listShift : listShift;
        rect.setOffsetMax({rect.offsetMax().x, rect.offsetMax().y + shift});
        shifted_ = shown;
    }
    if (!shown) {
        return;
    }
    if (Chart) {
        Chart->setValues(std::vector<float>(taken.begin(), taken.end()));
        // Only the pass mark is used here, so the counts of 0 correct out of 1 are placeholders.
        Chart->setReference(static_cast<float>(
            AttemptScore::of(0, 1, settings.PassScores, settings.TotalScores).passMark));
    }
    if (Summary) {
        Summary->setText(summaryText(taken));
    }
}

}  // namespace exam
