#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "practice/GameControl.h"
#include "practice/PracticeScreen.h"

namespace testing_support {
namespace {

using exam::GameControl;
using platform::Vec2;

TEST(PracticePage, InlineImageSizingRule) {
    struct Case {
        Vec2 natural;
        Vec2 expected;
    };
    // The width becomes 980, or 520 for a picture taller than 16:9, and the height follows in
    // proportion: 600 * 980 / 800 = 735 and 1000 * 520 / 400 = 1300. For 900 x 1600 the product is
    // 1742.2, so the expected 1742 also pins the height to a whole unit.
    const Case cases[] = {
        {{400, 1000}, {520, 1300}},  // taller than 16:9
        {{800, 600}, {980, 735}},
        {{900, 1600}, {980, 1742}},  // exactly 16:9 is not taller
        {{0, 0}, {0, 0}},            // no size to scale from stays as it is
    };
    for (const Case& c : cases) {
        const Vec2 size = GameControl::inlineImageSize(c.natural);
        EXPECT_EQ(size.x, c.expected.x) << c.natural.x << "x" << c.natural.y;
        EXPECT_EQ(size.y, c.expected.y) << c.natural.x << "x" << c.natural.y;
    }
}

TEST(PracticePage, QuestionImageIsSizedAndKeepsItsName) {
    PracticeScreen p;
    p.open("NewPractice");
    const platform::Element* image = p.h().find("QuestionImage");
    ASSERT_NE(image, nullptr);
    // 980 x 735 is what the sizing rule gives a 4:3 picture.
    EXPECT_EQ(image->size().x, 980.0f);
    EXPECT_EQ(image->size().y, 735.0f);
    EXPECT_EQ(image->get<platform::Image>()->resourceName(), "Q1-1");
}

TEST(PracticePage, MissingImageLeavesAnEmptyElementOfTheTemplateSize) {
    PracticeScreen p;
    p.open("NewPractice");
    p.goTo(4);
    const platform::Element* image = p.h().find("QuestionImage");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->get<platform::Image>()->picture(), nullptr);
    EXPECT_EQ(image->size().x, 980.0f);
    EXPECT_EQ(image->size().y, 400.0f);
    EXPECT_NE(p.h().find("Answer1"), nullptr);
}

TEST(PracticePage, QuestionMissingFromTheBankShowsOneEmptyOption) {
    PracticeScreen p;
    p.open("NewPractice");
    p.goTo(7);
    EXPECT_EQ(p.h().text("Answer0"), "");
    EXPECT_EQ(p.h().find("Answer1"), nullptr);
    EXPECT_EQ(p.h().text("QuestionNo"), "Q7.");
}

TEST(PracticePage, OptionsFitTheirLinesAndTheSpacingAlternates) {
    PracticeScreen p;
    p.open("NewPractice");
    const platform::Element* longOption = p.h().find("Answer3");
    ASSERT_NE(longOption, nullptr);
    EXPECT_EQ(longOption->getInChildren<platform::Label>()->lineCount(), 4);
    // Four lines at the pitch the test text engine draws them with, 1.25 x 50 units each (more
    // than 4 x 50, which would let the label run into the next option), and the row's padding
    // of 12 dp above and below them; a row of one line is the 56 dp finger target.
    EXPECT_EQ(longOption->size().y, 250.0f + 63.0f);
    EXPECT_EQ(p.h().find("Answer0")->size().y, 147.0f);

    auto* group = p.h().find("ContentQuestion")->get<platform::VerticalLayoutGroup>();
    const float before = group->spacing();
    EXPECT_TRUE(p.h().tap("forward"));
    p.settle();
    EXPECT_EQ(group->spacing(), before == 60.0f ? 61.0f : 60.0f);
    EXPECT_EQ(p.h().text("QuestionCount"), "2/9");
}

// A turn is drawn once, when its deferred steps have laid the page out: the frames between
// would show the new page with its options not yet fitted to their text.
TEST(PracticePage, APageTurnIsDrawnOnceAndFinished) {
    PracticeScreen p;
    p.open("NewPractice");
    // The press is drawn (the arrow under its state layer); the turn starts at the release.
    const std::optional<platform::Vec2> arrow = p.h().centre("forward");
    ASSERT_TRUE(arrow);
    p.h().play({{platform::Gestures::pointer(platform::PointerPhase::Down, *arrow)}});
    const std::size_t before = p.h().runtime().framesRendered();
    p.h().play({{platform::Gestures::pointer(platform::PointerPhase::Up, *arrow)}});
    p.h().frames(2);
    EXPECT_EQ(p.h().runtime().framesRendered(), before);
    p.settle();
    EXPECT_EQ(p.h().runtime().framesRendered(), before + 1);
    EXPECT_EQ(p.h().text("QuestionCount"), "2/9");
}

TEST(PracticePage, FontSliderResizesTextAndOptionMarks) {
    struct Case {
        int font;
        float mark;
        float offset;
    };
    // A row of one line centres its box.
    const Case cases[] = {{40, 68.0f, 0.0f}, {60, 94.0f, 0.0f}, {50, 85.0f, 0.0f}};
    PracticeScreen p;
    p.open("NewPractice");
    EXPECT_TRUE(p.h().tap("OpenSettings"));
    p.h().frames(1);
    auto* slider = p.h().find("FontSizeSlider")->get<platform::Slider>();
    for (const Case& c : cases) {
        slider->setValue(static_cast<float>(c.font));
        p.settle();
        EXPECT_EQ(p.settings().fontSize, c.font);
        const platform::Element* option = p.h().find("Answer0");
        const platform::Element* box = option->child(0);
        EXPECT_EQ(box->tag(), "OptionBackground");
        EXPECT_EQ(box->size().x, c.mark) << c.font;
        EXPECT_EQ(box->size().y, c.mark) << c.font;
        EXPECT_EQ(box->transform().anchoredPosition.y, c.offset) << c.font;
        EXPECT_EQ(option->getInChildren<platform::Label>()->fontSize(), c.font);
        EXPECT_EQ(p.h().find("QuestionText")->get<platform::Label>()->fontSize(), c.font);
        EXPECT_EQ(option->size().y,
                  std::max(147.0f, std::ceil(1.25f * static_cast<float>(c.font)) + 63.0f));
    }
    // The panel shows the font size again when it is opened next time.
    EXPECT_TRUE(p.h().tap("CloseSettings"));
    EXPECT_FALSE(p.game().IsSettingOpen);
    p.settings().fontSize = 44;
    EXPECT_TRUE(p.h().tap("OpenSettings"));
    EXPECT_TRUE(p.game().IsSettingOpen);
    p.h().frames(1);
    EXPECT_EQ(slider->value(), 44.0f);
}

TEST(PracticePage, SavedSingleChoiceIsRestoredAndAnEmptyKeyGivesGroupedOptions) {
    PracticeScreen p;
    exam::ExamData data = p.newPracticeLeftUnsaved();
    data.UserAnswers[0] = "C";
    data.selectAnswers[3] = "";
    p.writeAttempt("Practice-1", data);

    p.open("Practice-1");
    Harness& h = p.h();
    EXPECT_EQ(h.isOn("Answer2"), true);
    for (const char* other : {"Answer0", "Answer1", "Answer3"}) {
        EXPECT_EQ(h.isOn(other), false) << other;
    }
    EXPECT_FALSE(p.game().HasClickOption);
    p.goTo(4);
    EXPECT_NE(h.find("Answer1")->get<platform::Toggle>()->group(), nullptr);
    EXPECT_EQ(h.isOn("Answer0"), false);
    EXPECT_EQ(h.isOn("Answer1"), false);
}

TEST(PracticePage, MultipleAnswerOptionsDoNotJoinTheGroup) {
    PracticeScreen p;
    p.open("NewPractice");
    const auto* single = p.h().find("Answer0")->get<platform::Toggle>();
    EXPECT_NE(single->group(), nullptr);
    p.goTo(2);
    const auto* multiple = p.h().find("Answer0")->get<platform::Toggle>();
    EXPECT_EQ(multiple->group(), nullptr);
}

}  // namespace
}  // namespace testing_support
