/*
 * Drives the practice screen through a practice and an exam and writes a PNG at chosen moments.
 * SetUp settles the output folder first, so shoot can build its paths from out_. Each test walks
 * one PracticeScreen forward, so a picture depends on the taps before it. Nothing compares the
 * pictures: the tests fail only when a tap or a write does.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/ui/Slider.h"
#include "practice/PracticeScreen.h"

namespace testing_support {
namespace {

// Pictures of the practice screen for looking at, written only when EXAM_SCREENSHOT_DIR names
// a folder.
class PracticeScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        const char* dir = std::getenv("EXAM_SCREENSHOT_DIR");
        if (dir == nullptr) {
            // GTEST_SKIP returns from SetUp, so a null dir never reaches the assignment below and
            // the test body does not run.
            GTEST_SKIP() << "EXAM_SCREENSHOT_DIR is not set";
        }
        out_ = dir;
        std::filesystem::create_directories(out_);
    }
    void shoot(PracticeScreen& p, const std::string& name) {
        // Runs a frame first so that the picture follows the latest input. A failed write is
        // recorded without stopping the later pictures.
        p.h().frames(1);
        EXPECT_TRUE(p.h().screenshot(out_ / (name + ".png")));
    }
    std::filesystem::path out_;
};

TEST_F(PracticeScreenshots, QuestionPagesRevealReviewAndResult) {
    PracticeScreen p(1080, 1920, true);
    p.open("NewPractice");
    Harness& h = p.h();
    shoot(p, "swipe-hint");
    h.waitSeconds(3);
    EXPECT_TRUE(h.tap("Answer1"));
    shoot(p, "single-image");
    p.goTo(2);
    EXPECT_TRUE(h.tap("Answer1"));
    EXPECT_TRUE(h.tap("Answer2"));
    shoot(p, "multiple");
    EXPECT_TRUE(h.tap("AnswerButton"));
    p.settle();
    shoot(p, "multiple-reveal");
    p.goTo(3);
    shoot(p, "drag");
    EXPECT_TRUE(h.drag("B", "Field (0)"));
    EXPECT_TRUE(h.drag("A", "Field (2)"));
    p.settle();
    shoot(p, "drag-placed");
    EXPECT_TRUE(h.tap("Review"));
    p.settle();
    shoot(p, "review");
    EXPECT_TRUE(h.tap("EvaluateButton"));
    p.settle();
    shoot(p, "result");
    EXPECT_TRUE(h.tap("closeResult"));
    p.settle();
    shoot(p, "review-evaluated");
    EXPECT_TRUE(h.tap("OpenSettings"));
    p.settle();
    shoot(p, "settings");
}

TEST_F(PracticeScreenshots, NewExamAndTimeUp) {
    PracticeScreen p(1080, 1920, true);
    p.open("NewExam");
    shoot(p, "exam-start");
    EXPECT_TRUE(p.h().tap("examStart"));
    p.settle();
    shoot(p, "exam-running");
    p.h().waitSeconds(61);
    shoot(p, "exam-time-up");
}

}  // namespace
}  // namespace testing_support
