/*
 * Taps through the practice screen's pages, options and exits, then compares the page shown, the
 * slider, the attempt file and the interstitial with what the user did. The attempt in memory runs
 * ahead of its file until a save, so several tests turn on when that save happens. A page turn
 * finishes over later frames, so settle() comes before the screen is read. Changes to content,
 * adverts or density are made before open(). Page numbers count from 1, while UserAnswers and the
 * review rows count from 0.
 */
#include <gtest/gtest.h>

#include "ads/AdControl.h"
#include "platform/io/LogCapture.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Slider.h"
#include "practice/PageChrome.h"
#include "practice/PracticeScreen.h"

namespace testing_support {
namespace {

// Neither lookup is checked for null, so call this only while the question page with its slider is
// up.
float sliderValue(Harness& h) {
    return h.find("pageProcess")->get<platform::Slider>()->value();
}

TEST(PracticeNavigation, NewPracticeWalksForwardAndBack) {
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    EXPECT_EQ(h.text("TitleText"), "Practice-1");
    EXPECT_EQ(h.text("ExamTitleText"), "Mini");
    EXPECT_EQ(h.text("QuestionCount"), "1/9");
    EXPECT_EQ(h.text("QuestionNo"), "Q1.");
    // Opening a new practice already writes its file, with one entry per question, before anything
    // is answered.
    EXPECT_EQ(p.saved("Practice-1").UserAnswers.size(), 9u);

    // Back on page 1 still takes the tap but has nowhere to go, so the page must stay 1 and not
    // wrap or reach 0.
    EXPECT_TRUE(h.tap("back"));
    p.settle();
    EXPECT_EQ(p.shownPage(), 1);
    for (int page = 2; page <= 4; ++page) {
        EXPECT_TRUE(h.tap("forward"));
        p.settle();
        EXPECT_EQ(p.shownPage(), page);
    }
    EXPECT_TRUE(h.tap("back"));
    p.settle();
    EXPECT_EQ(p.shownPage(), 3);
    EXPECT_EQ(h.text("QuestionNo"), "Q3.");
    EXPECT_FLOAT_EQ(sliderValue(h), 3.0f);
}

TEST(PracticeNavigation, ForwardOnTheLastPageStays) {
    PracticeScreen p;
    p.open("NewPractice");
    p.goTo(9);
    // The arrows are placed again although the page stays.
    const platform::Vec2 placed = p.game().chrome().NavRight->transform().anchoredPosition;
    // Moves the arrow off its place so that the last comparison can only hold if forward() puts it
    // back; otherwise an arrow nobody touched would pass too.
    p.game().chrome().NavRight->editTransform().anchoredPosition = {0.0f, 0.0f};
    EXPECT_TRUE(p.h().tap("forward"));
    p.settle();
    EXPECT_EQ(p.shownPage(), 9);
    EXPECT_EQ(p.game().chrome().NavRight->transform().anchoredPosition, placed);
}

TEST(PracticeNavigation, ChosenOptionIsSavedWhenThePageTurns) {
    PracticeScreen p;
    p.open("NewPractice");
    EXPECT_TRUE(p.h().tap("Answer1"));
    EXPECT_TRUE(p.game().HasClickOption);
    EXPECT_TRUE(p.h().tap("forward"));
    p.settle();
    const exam::ExamData saved = p.saved("Practice-1");
    EXPECT_EQ(saved.UserAnswers[0], "B");
    // The save belongs to the page being left and is written before the page number moves on, so
    // the file still names page 1 after the turn to page 2.
    EXPECT_EQ(saved.currentQuestion, 1);
    EXPECT_FALSE(p.game().HasClickOption);
}

TEST(PracticeNavigation, PageOnlyLookedAtIsNotSaved) {
    PracticeScreen p;
    p.open("NewPractice");
    // Taken after open(), because opening a new practice writes the file itself; from here on only
    // a save caused by a page turn could alter the stamp.
    const std::string before = p.fileStamp("Practice-1");
    EXPECT_TRUE(p.h().tap("forward"));
    p.settle();
    EXPECT_TRUE(p.h().tap("forward"));
    p.settle();
    EXPECT_EQ(p.fileStamp("Practice-1"), before);
}

TEST(PracticeNavigation, ResumedAttemptOpensOnItsPageWithChoiceAndMark) {
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    EXPECT_TRUE(h.tap("forward"));
    p.settle();
    EXPECT_TRUE(h.tap("Answer3"));
    EXPECT_TRUE(h.tap("Answer1"));
    EXPECT_TRUE(h.tap("Mark"));
    EXPECT_TRUE(h.tap("GoToStart"));
    h.frames(2);
    EXPECT_EQ(h.runtime().screenName(), "start");
    EXPECT_TRUE(p.settings().isFromPractice);

    p.open("Practice-1");
    EXPECT_EQ(p.shownPage(), 2);
    EXPECT_FLOAT_EQ(sliderValue(h), 2.0f);
    EXPECT_EQ(h.isOn("Answer1"), true);
    EXPECT_EQ(h.isOn("Answer3"), true);
    EXPECT_EQ(h.isOn("Answer0"), false);
    EXPECT_EQ(h.isOn("Mark"), true);
    // Restoring the ticks sets the toggles without counting as a click, or a resumed page that is
    // merely looked at would pass for an answered one.
    EXPECT_FALSE(p.game().HasClickOption);
    EXPECT_TRUE(p.reviewMarked(1));
    // Row 1 is page 2. The options were tapped D then B, yet the text is BD: letters follow the
    // order of the options, not of the taps.
    EXPECT_EQ(p.reviewText(1, 1), "BD");
}

TEST(PracticeNavigation, LeavingWithoutSavingKeepsTheFileAsLastSaved) {
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    EXPECT_TRUE(h.tap("Answer1"));
    EXPECT_TRUE(h.tap("OpenSettings"));
    EXPECT_TRUE(h.tap("GoToStartNoSave"));
    h.frames(2);
    EXPECT_EQ(h.runtime().screenName(), "start");
    EXPECT_TRUE(p.settings().isFromPractice);
    // The choice was made only on the screen, so the file keeps the empty answer it was given on
    // opening.
    EXPECT_EQ(p.saved("Practice-1").UserAnswers[0], "");
}

// The slider follows first and last, so the arrows (and swipes, which call them) count from the
// page shown; the page is saved once and built once.
TEST(PracticeNavigation, FirstAndLastKeepTheSliderInStep) {
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    EXPECT_TRUE(h.tap("Answer1"));
    // Capturing starts after the option is tapped, so the counts below cover the jump to the last
    // page alone.
    platform::LogCapture log;
    EXPECT_TRUE(h.tap("last"));
    p.settle();
    EXPECT_EQ(p.shownPage(), 9);
    EXPECT_FLOAT_EQ(sliderValue(h), 9.0f);
    EXPECT_EQ(log.count("Start Save User Answer"), 1u);
    EXPECT_EQ(log.count("Change Page"), 0u);
    EXPECT_EQ(p.saved("Practice-1").UserAnswers[0], "B");
    EXPECT_TRUE(h.tap("back"));
    p.settle();
    EXPECT_EQ(p.shownPage(), 8);
    EXPECT_TRUE(h.tap("forward"));
    p.settle();
    EXPECT_EQ(p.shownPage(), 9);

    EXPECT_TRUE(h.tap("first"));
    p.settle();
    EXPECT_EQ(p.shownPage(), 1);
    EXPECT_FLOAT_EQ(sliderValue(h), 1.0f);
    EXPECT_EQ(h.isOn("Answer1"), true);
    EXPECT_TRUE(h.tap("forward"));
    p.settle();
    EXPECT_EQ(p.shownPage(), 2);
}

TEST(PracticeNavigation, SingleOptionsAreExclusiveAndMultipleOptionsIndependent) {
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    EXPECT_TRUE(h.tap("Answer0"));
    EXPECT_TRUE(h.tap("Answer2"));
    EXPECT_EQ(h.isOn("Answer0"), false);
    EXPECT_EQ(h.isOn("Answer2"), true);
    EXPECT_TRUE(h.tap("forward"));
    p.settle();
    EXPECT_TRUE(h.tap("Answer1"));
    EXPECT_TRUE(h.tap("Answer3"));
    EXPECT_EQ(h.isOn("Answer1"), true);
    EXPECT_EQ(h.isOn("Answer3"), true);
    // Turning back saves page 2 just as turning forward saved page 1; without this turn the second
    // answer would not be in the file yet.
    EXPECT_TRUE(h.tap("back"));
    p.settle();
    const exam::ExamData saved = p.saved("Practice-1");
    // Option indexes become letters from A: Answer2 gives C, and Answer1 with Answer3 gives BD.
    // Answer0 left no A because the later tap replaced it.
    EXPECT_EQ(saved.UserAnswers[0], "C");
    EXPECT_EQ(saved.UserAnswers[1], "BD");
}

TEST(PracticeNavigation, DamagedAttemptFileSendsBackToStartAndStaysAsItWas) {
    PracticeScreen p;
    p.h();
    const std::string damaged = "\x00\x01\x00\x00\x00\xff\xff\xff\xffnot an attempt";
    p.writeFile("Practice-3", damaged);
    // Must exist before open(), as the message is logged while the attempt is being opened.
    platform::LogCapture log;
    p.open("Practice-3");
    EXPECT_EQ(p.h().runtime().screenName(), "start");
    EXPECT_TRUE(loggedStartingWith(log, "The attempt could not be opened"));
    EXPECT_EQ(readFile(p.h().dataDir() / "Practice-3"), damaged);
}

TEST(PracticeNavigation, ReturnFromReviewShowsTheChosenPageWhereTheSliderAlreadyStands) {
    PracticeScreen p;
    p.open("NewPractice");
    Harness& h = p.h();
    EXPECT_TRUE(h.tap("last"));  // page 9 while the slider stays at 1
    p.settle();
    EXPECT_TRUE(h.tap("Review"));
    p.settle();
    // Row 0 of the review list stands for page 1.
    EXPECT_TRUE(h.tap("ReviewItem0"));
    p.settle();
    EXPECT_EQ(p.game().attempt().currentQuestion, 1);
    EXPECT_EQ(p.shownPage(), 1);
    EXPECT_EQ(h.text("QuestionNo"), "Q1.");
    // The page shown is page 1, so an answer given now is page 1's.
    EXPECT_TRUE(h.tap("Answer2"));
    EXPECT_TRUE(h.tap("forward"));
    p.settle();
    const exam::ExamData saved = p.saved("Practice-1");
    EXPECT_EQ(saved.UserAnswers[0], "C");
    EXPECT_EQ(saved.UserAnswers[8], "");  // the drag page 9, captured empty when the list opened
}

TEST(PracticeNavigation, LeavingAPageThatIsAMultipleOfTenShowsAnInterstitial) {
    PracticeScreen p;
    // The usual fixture ends at page 9, so a longer generated exam is needed to reach page 10 and
    // beyond.
    p.content().useGeneratedExam(40, 20, 12, 20);
    p.content().useAdverts();
    p.open("NewPractice");
    p.h().waitSeconds(3);  // the interstitial has loaded
    exam::AdControl* ads = exam::AdControl::control;
    ASSERT_NE(ads, nullptr);
    // Without a loaded interstitial, finding it closed further down would prove nothing.
    ASSERT_TRUE(ads->interstitial && ads->interstitial->isLoaded());
    p.goTo(9);
    p.game().forward();
    p.settle();
    EXPECT_FALSE(ads->interstitial->isOpen());
    EXPECT_EQ(p.game().attempt().currentQuestion, 10);
    // The page being left decides: going from 9 to 10 showed nothing, going from 10 to 11 does.
    // There is no settle() here, so the interstitial and the new page number must both be in place
    // when forward() returns.
    p.game().forward();
    EXPECT_TRUE(ads->interstitial->isOpen());
    EXPECT_EQ(p.game().attempt().currentQuestion, 11);
}

TEST(PracticeNavigation, LeavingAnExamFromAMultipleOfTenShowsAnInterstitial) {
    for (const bool save : {true, false}) {
        // A fresh screen for each way out, so an interstitial opened in the first round cannot
        // satisfy the second.
        PracticeScreen p;
        p.content().useGeneratedExam(40, 20, 12, 20);
        p.content().useAdverts();
        p.open("NewExam");
        EXPECT_TRUE(p.h().tap("examStart"));
        p.h().waitSeconds(3);  // the interstitial has loaded
        exam::AdControl* ads = exam::AdControl::control;
        ASSERT_NE(ads, nullptr);
        ASSERT_TRUE(ads->interstitial && ads->interstitial->isLoaded());
        p.goTo(10);
        if (save) {
            p.game().GoToStart();
        } else {
            p.game().GoToStartNoSave();
        }
        EXPECT_TRUE(ads->interstitial->isOpen()) << save;
        p.h().frames(2);
        EXPECT_EQ(p.h().runtime().screenName(), "start");
        EXPECT_TRUE(p.settings().isFromExam);
        // Reaching page 10 without answering saves nothing, so leaving without saving keeps page 1
        // in the file, while the saving exit writes 10.
        EXPECT_EQ(p.saved("Exam-1").currentQuestion, save ? 10 : 1);
    }
}

TEST(PracticeNavigation, LeavingFromPage20ShowsAnInterstitialAndFrom21DoesNot) {
    for (const int page : {20, 21}) {
        PracticeScreen p;
        p.content().useGeneratedExam(40, 20, 12, 20);
        p.content().useAdverts();
        p.open("NewPractice");
        p.h().waitSeconds(3);  // the interstitial has loaded
        exam::AdControl* ads = exam::AdControl::control;
        ASSERT_NE(ads, nullptr);
        ASSERT_TRUE(ads->interstitial && ads->interstitial->isLoaded());
        p.goTo(page);
        EXPECT_TRUE(p.h().tap("GoToStart"));
        // 20 is a multiple of ten and 21 is not, so the same exit opens the interstitial only in
        // the first round.
        EXPECT_EQ(ads->interstitial->isOpen(), page == 20) << page;
        p.h().frames(2);
        EXPECT_EQ(p.h().runtime().screenName(), "start");
    }
}

TEST(PracticeNavigation, DragThresholdFollowsTheScreenDensity) {
    struct Case {
        float density;
        int threshold;
    };
    // The results fit a base of 10 scaled by density / 160 and never lowered: 480 / 160 = 3 gives
    // 30, while 120 / 160 = 0.75 would give 7.5 and stays at 10.
    for (const Case c : {Case{480.0f, 30}, Case{120.0f, 10}}) {
        PracticeScreen p;
        // The base threshold and the density are both set before open(), and the scaled value is
        // expected as soon as the practice screen is up.
        p.h().runtime().events().setDragThreshold(10);
        p.h().runtime().scene().setScreen({1080.0f, 1920.0f}, c.density);
        p.open("NewPractice");
        EXPECT_EQ(p.h().runtime().events().dragThreshold(), c.threshold) << c.density;
    }
}

}  // namespace
}  // namespace testing_support
