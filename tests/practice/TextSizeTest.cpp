/*
 * Checks text sizes on the running screens in two ways. The minimum size is judged from the pixel
 * size of the labels on show, converted to sp with the screen's density. The effect of the font
 * setting is judged from the labels' own font sizes, read before and after the slider moves and
 * compared as a ratio. The last test watches the exam clock's label over time, for its size and
 * for a box that must not move.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/Element.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Slider.h"
#include "practice/PracticeScreen.h"

namespace {

using testing_support::Harness;
using testing_support::PracticeScreen;

// The labels a user can read now: active, shown and with text.
void eachShownLabel(Harness& h, const std::function<void(const platform::Label&)>& see) {
    // Held in a std::function so that the lambda can call itself. An inactive element ends the
    // walk for its whole subtree, while a hidden or empty label is only passed over and its
    // children are still visited.
    std::function<void(const platform::Element&)> walk = [&](const platform::Element& e) {
        if (!e.activeInHierarchy()) {
            return;
        }
        if (const auto* label = e.get<platform::Label>();
            label && !label->hidden() && !label->text().empty() && label->pixelFontSize() > 0) {
            see(*label);
        }
        for (const auto& child : e.children()) {
            walk(*child);
        }
    };
    for (const auto& root : h.runtime().scene().roots()) {
        walk(*root);
    }
}

// One sp is density / 160 pixels: at density 420 that is 2.625, so 32 px gives about 12.19 sp and
// 31 px about 11.81, which fails the 11.9 limit below.
float shownSp(const platform::Label& label, float density) {
    return static_cast<float>(label.pixelFontSize()) / (density / 160.0f);
}

void expectNoTextUnder12Sp(Harness& h, float density, const std::string& where) {
    eachShownLabel(h, [&](const platform::Label& label) {
        EXPECT_GE(shownSp(label, density), 11.9f)
            << where << ": " << label.element().name() << " \"" << label.text() << "\"";
    });
}

struct Screen {
    int width;
    int height;
    float density;
};
// In density-independent units these are about 411 and 360 wide, so the second is the narrower
// layout.
constexpr Screen kScreens[] = {{1080, 2400, 420.0f}, {720, 1600, 320.0f}};

TEST(TextSize, NoShownTextIsUnder12SpOnTheStartAndPracticeScreens) {
    for (const Screen& s : kScreens) {
        const std::string at = std::to_string(s.width) + "x" + std::to_string(s.height);
        PracticeScreen p(s.width, s.height, false, s.density);
        p.h().frames(2);
        expectNoTextUnder12Sp(p.h(), s.density, "start " + at);
        p.open("NewPractice");
        expectNoTextUnder12Sp(p.h(), s.density, "practice " + at);
        ASSERT_TRUE(p.h().tap("AnswerButton"));
        p.settle();
        expectNoTextUnder12Sp(p.h(), s.density, "answer " + at);
    }
}

// The study text's sizes, read from the labels the page and the review list show.
struct StudySizes {
    int question = 0;
    int option = 0;
    int explanation = 0;
    int reviewRow = 0;
    int title = 0;
    int button = 0;
};

// Gives 0 when the element or a label in it is missing. The search includes children because a
// named element may carry its text on one of them.
int fontOf(Harness& h, std::string_view name) {
    const platform::Element* e = h.find(name);
    const auto* label = e ? e->getInChildren<platform::Label>() : nullptr;
    return label ? label->fontSize() : 0;
}

StudySizes studySizes(PracticeScreen& p) {
    StudySizes sizes;
    // AnswerButton is tapped only while the explanation is absent, since a second reading may find
    // it already open. The page's labels are read before Review opens, and backFromReview returns
    // to the page for the caller's next step.
    if (p.h().find("AnswerText") == nullptr) {
        EXPECT_TRUE(p.h().tap("AnswerButton"));  // the explanation
        p.settle();
    }
    sizes.question = fontOf(p.h(), "QuestionText");
    sizes.option = fontOf(p.h(), "Answer0");
    sizes.explanation = fontOf(p.h(), "AnswerText");
    sizes.title = fontOf(p.h(), "TitleText");
    sizes.button = fontOf(p.h(), "AnswerButton");
    EXPECT_TRUE(p.h().tap("Review"));
    p.settle();
    sizes.reviewRow = fontOf(p.h(), "UserAnswer");
    EXPECT_TRUE(p.h().tap("backFromReview"));
    p.settle();
    return sizes;
}

TEST(TextSize, TheLargestFontSettingScalesAllStudyTextByOneFactorAndNothingElse) {
    PracticeScreen p;
    p.open("NewPractice");
    const StudySizes before = studySizes(p);
    // Guards the division that gives the factor, as fontOf reports a missing label as 0.
    ASSERT_GT(before.question, 0);

    ASSERT_TRUE(p.h().tap("OpenSettings"));
    p.h().frames(1);
    platform::Element* sliderElement = p.h().find("FontSizeSlider");
    ASSERT_NE(sliderElement, nullptr);
    auto* slider = sliderElement->get<platform::Slider>();
    slider->setValue(slider->maxValue());
    p.settle();
    ASSERT_TRUE(p.h().tap("CloseSettings"));
    p.settle();
    const StudySizes after = studySizes(p);

    // The question sets the factor the others must follow: if it grew from 40 to 60, the factor is
    // 1.5 and an option of 30 must become 45, give or take 1 for rounding to whole sizes.
    const float factor = static_cast<float>(after.question) / static_cast<float>(before.question);
    EXPECT_GT(factor, 1.4f);
    for (const auto& [what, was, is] :
         {std::tuple{"option", before.option, after.option},
          std::tuple{"explanation", before.explanation, after.explanation},
          std::tuple{"review row", before.reviewRow, after.reviewRow}}) {
        EXPECT_NEAR(static_cast<float>(is), static_cast<float>(was) * factor, 1.0f) << what;
    }
    EXPECT_EQ(after.title, before.title);
    EXPECT_EQ(after.button, before.button);
}

TEST(TextSize, TheExamClockReadsAtAGlanceAndHoldsStillAsItsDigitsChange) {
    PracticeScreen p;
    p.open("NewExam");
    ASSERT_TRUE(p.h().tap("examStart"));
    p.settle();
    const platform::Element* clock = p.h().find("TimerText");
    ASSERT_NE(clock, nullptr);
    const auto* label = clock->get<platform::Label>();
    EXPECT_GE(shownSp(*label, 420.0f), 20.0f);
    // The text and box are copied so that they keep the earlier state while the same label is read
    // again after the wait.
    const std::string first = label->text();
    const platform::Rect box = clock->rect();
    // Longer than one second, so a clock that shows whole seconds must change its text.
    p.h().waitSeconds(1.5);
    EXPECT_NE(label->text(), first);
    EXPECT_EQ(clock->rect().x, box.x);
    EXPECT_EQ(clock->rect().w, box.w);
    // The box holds the widest text the clock shows.
    EXPECT_LE(label->textLayout().width / clock->pixelsPerUnit(), box.w + 0.5f);
}

}  // namespace
