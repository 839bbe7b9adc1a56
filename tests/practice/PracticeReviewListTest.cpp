/*
 * Checks that the review list of a long attempt gets by with a few row elements, which show other
 * pages as the list scrolls. The fixture creates an exam, rewrites it as an evaluated attempt with
 * known right, marked and changed-key pages, and opens it from its file. The tests then turn the
 * wheel and compare each row in view with the attempt data. Row names carry the page index from 0,
 * while the printed numbers and the page counter start at 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Toggle.h"
#include "practice/PracticeScreen.h"

namespace testing_support {
namespace {

// The layout counts in dp; on the test phone a dp is this many layout units.
constexpr float kUnitsPerDp = platform::Scene::kReferenceUnitsPerDp;

constexpr platform::Color kCorrect{0.41f, 0.6f, 0.12f, 1.0f};
constexpr platform::Color kWrong{0.97f, 0.38f, 0.32f, 1.0f};

// The comparisons are strict, so rectangles that merely touch don't overlap: a row ending at y 100
// is outside a view that starts at 100.
bool overlaps(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The rows of the review list that lie in its viewport, top to bottom.
std::vector<const platform::Element*> rowsInView(Harness& h) {
    const platform::Rect view = h.find("PanelReview")->findChild("Viewport")->screenRect();
    std::vector<const platform::Element*> rows;
    for (const auto& row : h.find("ParentPanelReview")->children()) {
        // Rows switched off are skipped, as they may still lie at an old position. The result
        // keeps the order of the children, and the checks below rely on that being page order.
        if (row->activeInHierarchy() && overlaps(row->screenRect(), view)) {
            rows.push_back(row.get());
        }
    }
    return rows;
}

// Counts rows by their own active flag, in view or not, so it also covers rows kept just outside
// the viewport.
std::size_t activeRows(Harness& h) {
    std::size_t count = 0;
    for (const auto& row : h.find("ParentPanelReview")->children()) {
        count += row->activeSelf() ? 1 : 0;
    }
    return count;
}

const platform::Label& label(const platform::Element& row, const char* name) {
    return *row.findChild(name)->get<platform::Label>();
}

// An evaluated exam of 175 pages reopened: pages 2..108 answered rightly, page 151 marked,
// page 121's stored answer no longer the key's.
class LongReviewList : public ::testing::Test {
protected:
    void SetUp() override {
        p.content().useGeneratedExam(200, 175, 106, 175);
        p.open("NewExam");
        exam::GameControl& game = p.game();
        // The new exam supplies questions and keys that fit the generated bank; only the page, the
        // evaluated flag and the time left are set here. The values are positional and must follow
        // the field order of ExamData.
        data = exam::ExamData{1,
                              game.attempt().UserAnswers,
                              game.attempt().markQuestions,
                              game.attempt().selectQuestions,
                              game.attempt().selectAnswers,
                              true,
                              0.0f};
        // Indexes 1 to 107 are pages 2 to 108. Index 0 is left out, so the list starts with a page
        // that isn't right.
        for (std::size_t i = 1; i <= 107; ++i) {
            data.UserAnswers[i] = data.selectAnswers[i];
        }
        data.markQuestions[150] = true;
        // Differs from the bank's key, which makes the row show KeyChanged. Index 120 lies outside
        // the right answers, so its result text is the stored "Z".
        data.selectAnswers[120] = "Z";
        p.writeAttempt("Exam-2", data);
        p.open("Exam-2");
        ASSERT_TRUE(p.h().tap("Review"));
        p.settle();
    }

    // Every row in view shows the page it is named after, with that page's state.
    void expectRowsShowTheirPages() {
        Harness& h = p.h();
        const auto rows = rowsInView(h);
        // A lower bound, because the loop below would pass without checking anything if no row
        // were in view.
        ASSERT_GE(rows.size(), 9u);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const platform::Element& row = *rows[k];
            const auto page = std::stoul(row.name().substr(std::string("ReviewItem").size()));
            if (k > 0) {
                // std::stoul stops at the first character that isn't a digit, so the whole name is
                // compared too. The line after it demands neighbours without gaps: ReviewItem41
                // must follow ReviewItem40.
                EXPECT_EQ(row.name(), "ReviewItem" + std::to_string(page)) << "rows in order";
                EXPECT_EQ(rows[k - 1]->name(), "ReviewItem" + std::to_string(page - 1));
            }
            EXPECT_EQ(label(row, "Number").text(), std::to_string(page + 1) + ".");
            EXPECT_EQ(label(row, "UserAnswer").text(), data.UserAnswers[page]) << page;
            const bool right = page >= 1 && page <= 107;
            EXPECT_EQ(label(row, "Result").text(), right ? "Correct" : data.selectAnswers[page])
                << page;
            EXPECT_EQ(h.drawn(label(row, "Result").color()), right ? kCorrect : kWrong) << page;
            EXPECT_EQ(row.getInChildren<platform::Toggle>(true)->isOn(), page == 150) << page;
            EXPECT_EQ(row.findChild("KeyChanged")->activeSelf(), page == 120) << page;
        }
    }

    // Sends the event at the centre of the panel, so that the list is what lies under the pointer,
    // then runs two frames before the rows are read.
    void wheel(float notches) {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::Wheel;
        e.pointer.position = *p.h().centre("PanelReview");
        e.wheel = {0.0f, notches};
        p.h().runtime().inject(e);
        p.h().frames(2);
    }

    PracticeScreen p;
    exam::ExamData data;
};

TEST_F(LongReviewList, HoldsRowsForOneScreenAndTheHeightOfAllPages) {
    Harness& h = p.h();
    // In dp the sum is 32 + 9625 + 783 = 10440, although at most 20 rows exist as active elements.
    EXPECT_LE(activeRows(h), 20u);
    // Padding 24 and 60, 175 rows of 144 with 12 between: the scroll range of every row.
    EXPECT_FLOAT_EQ(h.find("ParentPanelReview")->rect().h,
                    (9.0f + 23.0f + 175 * 55.0f + 174 * 4.5f) * kUnitsPerDp);
}

TEST_F(LongReviewList, RowsScrolledIntoViewShowTheirPagesAndOpenThem) {
    // Negative notches move towards the last page. The steps go both ways, so rows are refilled
    // from either end, and -500 is far more than needed, so the list must stop at its last row,
    // ReviewItem174.
    const float steps[] = {50.0f, -40.0f, -27.0f, -60.0f, 25.0f, -500.0f};
    for (const float notches : steps) {
        wheel(notches);
        SCOPED_TRACE(rowsInView(p.h()).front()->name());
        expectRowsShowTheirPages();
        EXPECT_LE(activeRows(p.h()), 20u);
    }
    EXPECT_EQ(rowsInView(p.h()).back()->name(), "ReviewItem174");
    // Index 170 is page 171, which shows that a reused row opens the page it now stands for.
    ASSERT_TRUE(p.h().tap("ReviewItem170"));
    p.settle();
    EXPECT_EQ(p.shownPage(), 171);
}

}  // namespace
}  // namespace testing_support
