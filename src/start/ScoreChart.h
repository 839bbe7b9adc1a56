#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/ChartView.h"
#include "platform/ui/Handle.h"
#include "platform/ui/Label.h"

namespace platform {
class DataDirectory;
}

namespace exam {

struct SettingsValues;

// The chart above the exam history: the scores of the evaluated exams in the order they were
// taken (by attempt number), the pass line, and "best / last / average" beneath. Hidden with
// fewer than two evaluated exams; while shown, the history list starts below it.
class ScoreChart : public platform::BehaviourOf<ScoreChart> {
public:
    static constexpr const char* kTypeName = "ScoreChart";
    static void describe(platform::Describer<ScoreChart>& d);

    platform::Handle<platform::Element> Panel;
    platform::Handle<platform::ChartView> Chart;
    platform::Handle<platform::Label> Summary;
    platform::Handle<platform::Element> List;
    float listShift = 0.0f;  // how far the list's top moves down while the chart shows

    // The evaluated exams' scores in the folder, by attempt number.
    static std::vector<double> scores(platform::DataDirectory& data,
                                      const SettingsValues& settings);
    static std::string summaryText(const std::vector<double>& scores);

    void start() override;
    // Reads the folder again: after an exam was deleted or restored.
    void refresh();

private:
    bool shifted_ = false;  // whether the list stands listShift lower for the chart
};

}  // namespace exam
