// The practice screen's keys and mouse wheel, pressed as a desktop user would.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/Runtime.h"
#include "practice/PracticeScreen.h"
#include "start/StartKeys.h"
#include "support/ScreenQueries.h"

namespace testing_support {
namespace {

// Settles after the key, so that the checks that follow see the finished page change rather than a
// screen halfway through it.
void press(PracticeScreen& p, const char* key) {
    p.h().key(key);
    p.settle();
}

TEST(PracticeKeys, TurnPagesMarkReviewAndRevealOnTheQuestionPage) {
    PracticeScreen p;
    p.open("NewPractice");
    p.settle();
    const int last = p.game().attempt().QuestionsCount;
    ASSERT_GE(last, 4);
    struct Step {
        const char* key;
        int page;
    };
    for (const Step& s : {Step{"Right", 2}, Step{"PageDown", 3}, Step{"Left", 2}, Step{"PageUp", 1},
                          Step{"End", last}, Step{"Home", 1}}) {
        press(p, s.key);
        EXPECT_EQ(p.game().attempt().currentQuestion, s.page) << s.key;
    }
    press(p, "m");
    EXPECT_EQ(p.h().isOn("Mark"), true);
    EXPECT_TRUE(p.game().attempt().markQuestions[0]);
    press(p, " ");
    EXPECT_EQ(p.h().text("AnswerButton"), "Hide Answer");
    press(p, "Return");
    EXPECT_EQ(p.h().text("AnswerButton"), "Show Answer");
    press(p, "c");
    EXPECT_TRUE(std::filesystem::is_regular_file(p.h().dataDir() / "FeatureImage.png"));
    press(p, "r");
    EXPECT_TRUE(shown(p.h(), "ReviewTitle"));
    // In the review list the page keys do nothing; Back returns to the page.
    press(p, "Right");
    EXPECT_EQ(p.game().attempt().currentQuestion, 1);
    press(p, "Escape");
    EXPECT_FALSE(shown(p.h(), "ReviewTitle"));
    EXPECT_TRUE(shown(p.h(), "canvasQuestion"));
}

TEST(PracticeKeys, BackClosesTheTopMostThingThenLeavesSaving) {
    PracticeScreen p;
    p.open("NewPractice");
    p.settle();
    ASSERT_TRUE(p.h().tap("Answer1"));
    ASSERT_TRUE(p.h().tap("OpenSettings"));
    p.game().EnlargeImage("icon-back", 400.0f, 300.0f);
    // Nothing under the open picture and settings turns: the keys act on the top-most state.
    press(p, "Right");
    EXPECT_EQ(p.game().attempt().currentQuestion, 1);
    // Picture, settings, the page, then the start screen's list stay in the app.
    const auto backs = [&p] { return exam::StartKeys::backsInApp(p.h().runtime()); };
    EXPECT_EQ(backs(), 4);
    press(p, "AC Back");  // Android's Back key
    EXPECT_FALSE(shown(p.h(), "EnlargeImage"));
    EXPECT_TRUE(p.game().IsSettingOpen);
    EXPECT_EQ(backs(), 3);
    press(p, "Escape");
    EXPECT_FALSE(p.game().IsSettingOpen);
    EXPECT_EQ(p.h().runtime().screenName(), "practice");
    EXPECT_EQ(backs(), 2);
    press(p, "Escape");
    EXPECT_EQ(p.h().runtime().screenName(), "start");
    EXPECT_TRUE(p.settings().isFromPractice);
    EXPECT_EQ(p.saved("Practice-1").UserAnswers[0], "B");
}

TEST(PracticeKeys, BackClosesTheResultAndLeavesFromTheTimeUpMessage) {
    PracticeScreen p;
    p.open("NewExam");
    Harness& h = p.h();
    ASSERT_TRUE(h.tap("examStart"));
    h.waitSeconds(61);
    ASSERT_TRUE(shown(h, "Msg_TimeUp"));
    EXPECT_EQ(exam::StartKeys::backsInApp(h.runtime()), 2);  // to the list, then the choice
    press(p, "Escape");  // as "Later": the message would open again while the time is up
    EXPECT_EQ(h.runtime().screenName(), "start");
    EXPECT_TRUE(p.settings().isFromExam);

    p.open("Exam-1");
    ASSERT_TRUE(h.tap("Evalute"));
    ASSERT_TRUE(shown(h, "Msg_TestResult"));
    EXPECT_EQ(exam::StartKeys::backsInApp(h.runtime()), 4);  // result, review, page, list
    press(p, "Escape");
    EXPECT_FALSE(shown(h, "Msg_TestResult"));
    EXPECT_TRUE(shown(h, "ReviewTitle"));
    press(p, "Escape");
    EXPECT_TRUE(shown(h, "canvasQuestion"));
}

TEST(PracticeKeys, TheWheelScrollsTheListUnderThePointerOnly) {
    PracticeScreen p;
    // The list must be long enough to have at least 240 units out of view, or the first scroll
    // below would stop short.
    p.content().useGeneratedExam(60, 40, 7, 10);
    p.open("NewExam");
    Harness& h = p.h();
    ASSERT_TRUE(h.tap("examStart"));
    ASSERT_TRUE(h.tap("Review"));
    p.settle();
    platform::Element* list = h.find("ParentPanelReview");
    ASSERT_NE(list, nullptr);
    const float top = list->transform().anchoredPosition.y;
    const auto wheel = [&](const char* over, float notches) {
        platform::InputEvent e;
        e.kind = platform::InputEvent::Kind::Wheel;
        // The centre is dereferenced, so over must name an element that is on the screen.
        e.pointer.position = *h.centre(over);
        e.wheel = {0.0f, notches};
        h.runtime().inject(e);
        h.frames(2);
    };
    wheel("PanelReview", -2.0f);  // towards the user: further down the list
    // One notch moves the list by 120 units against the sign of the wheel: -2 notches add 240, and
    // the +1 after it takes 120 off again.
    EXPECT_FLOAT_EQ(list->transform().anchoredPosition.y, top + 240.0f);
    wheel("PanelReview", 1.0f);
    EXPECT_FLOAT_EQ(list->transform().anchoredPosition.y, top + 120.0f);
    // Fifty notches would be 6000 units, far more than the 120 left, so the position has to stop
    // at the top.
    wheel("PanelReview", 50.0f);  // never past the list's top
    EXPECT_FLOAT_EQ(list->transform().anchoredPosition.y, top);
    wheel("ReviewHeading", -2.0f);  // over the title bar: nothing scrolls
    // Two notches this way would have moved the list by 240 had the wheel reached it.
    EXPECT_FLOAT_EQ(list->transform().anchoredPosition.y, top);
}

}  // namespace
}  // namespace testing_support
