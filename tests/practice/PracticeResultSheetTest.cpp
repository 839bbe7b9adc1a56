#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/render/Geometry.h"
#include "platform/runtime/GeometryCheck.h"
#include "platform/ui/Element.h"
#include "platform/ui/ElementTree.h"
#include "platform/ui/Label.h"
#include "practice/PracticeScreen.h"
#include "support/ScreenQueries.h"
#include "support/TextLines.h"

namespace testing_support {
namespace {

// How many texts reading `text` the user sees: elements drawn on top somewhere in a shown
// text's rectangle with that text. The tree counts y down from the top, the scene up.
int readableCopies(Harness& h, const std::string& text) {
    const float screenHeight = h.runtime().screenSize().y;
    std::set<const platform::Element*> copies;
    for (const platform::VisibleElement& e : platform::visibleElements(h.runtime().scene())) {
        if (e.label != text) {
            continue;
        }
        for (int i = 0; i < 16; ++i) {
            const float down = e.rect.y + e.rect.h * (static_cast<float>(i / 8) + 0.5f) / 2.0f;
            const platform::Vec2 at{e.rect.x + e.rect.w * (static_cast<float>(i % 8) + 0.5f) / 8.0f,
                                    screenHeight - down};
            const platform::Element* top = platform::GeometryCheck::drawnAt(h.runtime(), at);
            const auto* label = top ? top->get<platform::Label>() : nullptr;
            if (label && label->text() == text) {
                copies.insert(top);
            }
        }
    }
    return static_cast<int>(copies.size());
}

platform::Rect rectOf(Harness& h, const char* name) {
    const platform::Element* e = h.find(name);
    return e ? e->screenRect() : platform::Rect{};
}

struct Screen {
    int width;
    int height;
};

class ResultSheet : public testing::TestWithParam<Screen> {};

// One sheet holds the whole result: nothing below it shows through or repeats it, and a sheet
// taller than a landscape phone scrolls inside itself instead of being cut.
TEST_P(ResultSheet, HoldsScorePassMarkVerdictAndDomainsOnce) {
    PracticeScreen p(GetParam().width, GetParam().height, true);
    p.content().addDomains();
    p.writeAttempt("Exam-1", domainsExam());
    p.open("Exam-1");
    Harness& h = p.h();
    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    ASSERT_TRUE(h.tap("EvaluateButton"));
    h.frames(2);
    EXPECT_EQ(joined(platform::GeometryCheck::run(h.runtime())), "");
    EXPECT_EQ(readableCopies(h, "40%"), 1);
    EXPECT_EQ(readableCopies(h, "Fail"), 1);
    EXPECT_FALSE(shown(h, "ReviewDomainsPanel"));  // its rows stand on the sheet instead
    EXPECT_TRUE(shown(h, "PassingScore"));
    EXPECT_EQ(h.text("DomainResultText"),
              "By domain, weakest first\nEarly 0/2 (0%)\nLate 2/3 (66.67%)");
    const platform::Rect card = rectOf(h, "Card");
    for (const char* part : {"Score", "PassingScore", "ExamResult", "closeResult"}) {
        const platform::Rect r = rectOf(h, part);
        EXPECT_TRUE(r.y >= card.y && r.y + r.h <= card.y + card.h) << part << " on the sheet";
    }
    EXPECT_LE(card.y + card.h, static_cast<float>(GetParam().height));

    ASSERT_TRUE(h.tap("closeResult"));
    h.frames(1);
    EXPECT_TRUE(shown(h, "ReviewDomainsPanel"));  // back on the review list once the sheet goes
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, ResultSheet,
                         testing::Values(Screen{1080, 2400}, Screen{2400, 1080}),
                         [](const auto& shape) {
                             return std::to_string(shape.param.width) + "x" +
                                    std::to_string(shape.param.height);
                         });

constexpr float kPxPerDp = 420.0f / 160.0f;  // the test phone's density

// The question page in its reading column and the review list beside it, both in reach.
void expectTwoPanes(Harness& h) {
    const platform::Rect page = rectOf(h, "PanelQuestion");
    const platform::Rect list = rectOf(h, "PanelReview");
    EXPECT_LE(page.w, 600.0f * kPxPerDp + 1.0f);
    EXPECT_LE(page.x + page.w, list.x + 0.5f);
    EXPECT_GE(list.w, 240.0f * kPxPerDp - 1.0f);
    const platform::Element* row = h.find("ReviewItem0");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(platform::GeometryCheck::whyNotPressable(h.runtime(), *row).value_or(""), "");
    EXPECT_EQ(joined(platform::GeometryCheck::run(h.runtime())), "");
}

// One pane: the page has the width and covers the list.
void expectOnePane(Harness& h, int width) {
    EXPECT_NEAR(rectOf(h, "PanelQuestion").w, static_cast<float>(width), 0.5f);
    const platform::Element* row = h.find("ReviewItem0");
    EXPECT_TRUE(row == nullptr || platform::GeometryCheck::whyNotPressable(h.runtime(), *row));
}

TEST(PracticePanes, AWideScreenShowsTheReviewListBesideThePageAndFollowsTurns) {
    PracticeScreen p(2400, 1080, true);
    p.writeAttempt("Exam-1", domainsExam());
    p.open("Exam-1");
    Harness& h = p.h();
    p.settle();
    expectTwoPanes(h);

    ASSERT_TRUE(h.backend().resize(1080, 2400));
    h.frames(1);
    expectOnePane(h, 1080);
    ASSERT_TRUE(h.backend().resize(2400, 1080));
    h.frames(1);
    expectTwoPanes(h);

    // A row beside the page turns to its page, as the list's own rows do.
    ASSERT_TRUE(h.tap("ReviewItem0"));
    p.settle();
    EXPECT_EQ(p.shownPage(), 1);
    // The list opened on its own takes the whole width, and Back brings the two panes again.
    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    EXPECT_NEAR(rectOf(h, "PanelReview").w, 2400.0f, 0.5f);
    ASSERT_TRUE(h.tap("backFromReview"));
    p.settle();
    expectTwoPanes(h);
}

}  // namespace
}  // namespace testing_support
