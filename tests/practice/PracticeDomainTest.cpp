#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Scene.h"
#include "practice/PracticeScreen.h"
#include "practice/ReviewList.h"
#include "support/ScreenQueries.h"

namespace testing_support {
namespace {

// The layout counts in dp; on the test phone a dp is this many layout units.
constexpr float kUnitsPerDp = platform::Scene::kReferenceUnitsPerDp;

TEST(PracticeDomains, EvaluationShowsEachDomainWeakestFirstInTheMessageAndTheReviewHeader) {
    PracticeScreen p;
    p.content().addDomains();
    p.writeAttempt("Exam-1", domainsExam());
    p.open("Exam-1");
    Harness& h = p.h();
    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    EXPECT_FALSE(shown(h, "ReviewDomainsPanel"));  // not before the evaluation
    ASSERT_TRUE(h.tap("EvaluateButton"));
    h.frames(1);
    EXPECT_EQ(h.text("DomainResultText"),
              "By domain, weakest first\nEarly 0/2 (0%)\nLate 2/3 (66.67%)");
    EXPECT_TRUE(h.tap("closeResult"));
    h.frames(1);
    // The list starts below the rows while they show, and where it was when they go.
    const auto listTop = [&] { return p.game().review().PanelReview->transform().offsetMax().y; };
    EXPECT_EQ(listTop(), -133.5f * kUnitsPerDp - 65.0f * kUnitsPerDp);
    EXPECT_EQ(h.text("ReviewDomainsText"),
              "By domain, weakest first: Early 0/2 (0%), Late 2/3 (66.67%)");
    ASSERT_TRUE(h.tap("backFromReview"));
    h.frames(1);
    EXPECT_FALSE(shown(h, "ReviewDomainsPanel"));  // only with the review list
    EXPECT_EQ(listTop(), -133.5f * kUnitsPerDp);   // below the title bars, as the layout has it

    // Reopened, the evaluated attempt shows the same rows at once.
    p.open("Exam-1");
    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    EXPECT_EQ(h.text("ReviewDomainsText"),
              "By domain, weakest first: Early 0/2 (0%), Late 2/3 (66.67%)");
}

TEST(PracticeDomains, WithoutDomainsNothingIsShown) {
    PracticeScreen p;
    exam::ExamData data = domainsExam();
    data.IsEvaluated = true;
    p.writeAttempt("Exam-1", data);
    p.open("Exam-1");
    ASSERT_TRUE(p.h().tap("Review"));
    p.h().frames(1);
    EXPECT_FALSE(shown(p.h(), "ReviewDomainsPanel"));
}

// Question 4 lies in no domain: its page (right) stands on the Other row, after the domains,
// and is not taken for the weakest.
TEST(PracticeDomains, PagesOutsideEveryDomainStandOnOneOtherRowLast) {
    PracticeScreen p;
    p.content().addDomains(5);
    p.writeAttempt("Exam-1", domainsExam());
    p.open("Exam-1");
    Harness& h = p.h();
    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    ASSERT_TRUE(h.tap("EvaluateButton"));
    h.frames(1);
    EXPECT_EQ(h.text("DomainResultText"),
              "By domain, weakest first\nEarly 0/2 (0%)\nLate 1/2 (50%)\nOther 1/1 (100%)");
    EXPECT_TRUE(h.tap("closeResult"));
    h.frames(1);
    EXPECT_EQ(h.text("ReviewDomainsText"),
              "By domain, weakest first: Early 0/2 (0%), Late 1/2 (50%), Other 1/1 (100%)");
}

TEST(PracticeDomains, AResultWhereEveryDomainDidEquallyWellNamesNoWeakest) {
    PracticeScreen p;
    p.content().addDomains();
    exam::ExamData perfect = domainsExam();
    perfect.UserAnswers = perfect.selectAnswers;
    p.writeAttempt("Exam-1", perfect);
    p.open("Exam-1");
    Harness& h = p.h();
    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    ASSERT_TRUE(h.tap("EvaluateButton"));
    h.frames(1);
    EXPECT_EQ(h.text("DomainResultText"), "By domain\nEarly 2/2 (100%)\nLate 3/3 (100%)");
    EXPECT_TRUE(h.tap("closeResult"));
    h.frames(1);
    EXPECT_EQ(h.text("ReviewDomainsText"), "By domain: Early 2/2 (100%), Late 3/3 (100%)");
}

}  // namespace
}  // namespace testing_support
