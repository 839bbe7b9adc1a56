#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ChartView.h"
#include "platform/ui/Scene.h"
#include "start/StartFixture.h"

namespace testing_support {
namespace {

// The layout counts in dp; on the test phone a dp is this many layout units.
constexpr float kUnitsPerDp = platform::Scene::kReferenceUnitsPerDp;

class StartScoreChart : public StartScreenFixture {
protected:
    // `correct` right pages of 20.
    void writeExam(const std::string& name, int correct, bool evaluated = true) {
        std::vector<PageAnswer> pages(20, {"B", "A"});
        for (int i = 0; i < correct; ++i) {
            pages[static_cast<std::size_t>(i)].user = "A";
        }
        writeAttempt(name, pages, evaluated);
    }
    void openExams() {
        ASSERT_TRUE(app().tap("ShowExamUI"));
        app().frames(1);
    }
    // The top edge of the exam list below the top of its view, in layout units.
    float listTop() {
        const platform::Element* list = app().find("ExamList");
        return list ? list->transform().offsetMax().y : 0.0f;
    }
    const platform::ChartView* chart() {
        const platform::Element* e = app().find("ScoreChartView");
        return e ? e->get<platform::ChartView>() : nullptr;
    }
};

// Exams in the order taken (by number, not listing order), the pass line at 70%, and the list
// moved below the chart.
TEST_F(StartScoreChart, EvaluatedExamsScoresInTheOrderTakenWithThePassLine) {
    writeExam("Exam-10", 18);
    writeExam("Exam-2", 10);
    writeExam("Exam-3", 15, false);  // in progress: not a score
    writeExam("Exam-7", 14);
    writeAttempt("Practice-1", {{"A", "A"}}, true);  // a practice: not an exam score
    boot();
    openExams();
    ASSERT_NE(chart(), nullptr);
    EXPECT_EQ(chart()->values(), (std::vector<float>{50.0f, 70.0f, 90.0f}));
    EXPECT_FLOAT_EQ(chart()->reference(), 70.0f);
    EXPECT_EQ(app().text("ScoreSummary"), "best 90% / last 90% / average 70%");
    EXPECT_EQ(listTop(), -213.5f * kUnitsPerDp - 160.0f * kUnitsPerDp);
}

TEST_F(StartScoreChart, HiddenWithFewerThanTwoEvaluatedExams) {
    writeExam("Exam-1", 12);
    writeExam("Exam-2", 12, false);
    boot();
    openExams();
    EXPECT_EQ(app().find("ScoreChartPanel"), nullptr);
    EXPECT_EQ(listTop(), -213.5f * kUnitsPerDp);  // as the layout has it
}

// A deleted exam leaves the chart at once, not at the next visit.
TEST_F(StartScoreChart, FollowsADeleteAtOnce) {
    writeExam("Exam-2", 10);
    writeExam("Exam-7", 14);
    writeExam("Exam-9", 16);
    boot();
    openExams();
    ASSERT_NE(chart(), nullptr);
    ASSERT_EQ(chart()->values().size(), 3u);
    ASSERT_TRUE(app().tap("delete"));
    ASSERT_TRUE(app().tap("DeleteSavedFile"));
    app().frames(1);
    ASSERT_NE(chart(), nullptr);
    EXPECT_EQ(chart()->values().size(), 2u);
    ASSERT_TRUE(app().tap("delete"));
    ASSERT_TRUE(app().tap("DeleteSavedFile"));
    app().frames(1);
    EXPECT_EQ(app().find("ScoreChartPanel"), nullptr);
    EXPECT_EQ(listTop(), -213.5f * kUnitsPerDp);  // the list back where the layout has it
}

}  // namespace
}  // namespace testing_support
