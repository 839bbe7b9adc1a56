#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/GeometryCheck.h"
#include "platform/ui/Label.h"

#include "practice/PracticeScreen.h"
#include "support/ScreenQueries.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

bool rowMarked(Harness& h, std::size_t item) {
    const platform::Element* row = h.find("ReviewItem" + std::to_string(item));
    const platform::Element* mark = row ? row->findChild("KeyChanged") : nullptr;
    return mark != nullptr && mark->activeInHierarchy();
}

// Pages on bank questions 1, 2, 3 of the fixture (key B, BD, AB:C); page 2 was made when its
// answer was AC, and the user gave that answer. Still running, the attempt is judged by the key
// of this version: the user drilling the bank is not taught the withdrawn answer.
TEST(PracticeKeyChange, ARunningAttemptIsJudgedByTheCurrentKeyAndTheNoticeSaysWhatChanged) {
    PracticeScreen p;
    p.writeAttempt("Exam-1", exam::ExamData{1,
                                            {"", "AC", ""},
                                            {false, false, false},
                                            {1, 2, 3},
                                            {"B", "AC", "AB:C"},
                                            false,
                                            30.0f});
    p.open("Exam-1");
    Harness& h = p.h();
    EXPECT_FALSE(shown(h, "KeyChangeNoticePanel"));
    p.goTo(2);
    EXPECT_TRUE(shown(h, "KeyChangeNoticePanel"));
    EXPECT_EQ(h.text("KeyChangeNoticePanel"), "The answer changed in this version: was AC, now BD");
    p.goTo(3);
    EXPECT_FALSE(shown(h, "KeyChangeNoticePanel"));
    // Until it is evaluated, the file keeps the key the attempt was made with.
    EXPECT_EQ(p.saved("Exam-1").selectAnswers[1], "AC");

    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    EXPECT_FALSE(shown(h, "KeyChangeNoticePanel"));  // the page's notice, not the list's
    EXPECT_FALSE(rowMarked(h, 0));
    EXPECT_TRUE(rowMarked(h, 1));
    EXPECT_FALSE(rowMarked(h, 2));

    ASSERT_TRUE(h.tap("EvaluateButton"));
    EXPECT_EQ(p.reviewText(1, 2), "BD");  // wrong by the current key, which it shows
    // Evaluated, the file holds the key the result was judged by, for every reader of it.
    EXPECT_EQ(p.saved("Exam-1").selectAnswers, (std::vector<std::string>{"B", "BD", "AB:C"}));
    EXPECT_TRUE(p.saved("Exam-1").IsEvaluated);
}

// On a 20:9 phone the notice is longer than the screen is wide: it wraps, its strip grows to
// hold the lines, and no line is cut at either edge or covered by the page. With
// EXAM_SCREENSHOT_DIR set, the screen is saved there to look at.
TEST(PracticeKeyChange, ALongNoticeWrapsWithinA20By9Screen) {
    PracticeScreen p(720, 1600, true, 320.0f);  // 360 dp across, as many phones
    fs::copy_file(fs::path(EXAM_CONTENT_DIR) / "theme.json",
                  p.content().path() / "theme.json");  // the screen's colours, for the picture
    p.writeAttempt("Exam-1", exam::ExamData{2,
                                            {"", "ACDEF", ""},
                                            {false, false, false},
                                            {1, 2, 3},
                                            {"B", "ACDEF", "AB:C"},
                                            false,
                                            30.0f});
    p.open("Exam-1");
    Harness& h = p.h();
    p.settle();
    ASSERT_EQ(h.text("KeyChangeNoticePanel"),
              "The answer changed in this version: was ACDEF, now BD");
    const platform::Element* panel = h.find("KeyChangeNoticePanel");
    ASSERT_NE(panel, nullptr);
    const auto* label = panel->get<platform::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->lineCount(), 2);
    const auto box = platform::GeometryCheck::textBox(*panel);
    ASSERT_TRUE(box.has_value());
    const platform::Rect strip = panel->screenRect();
    EXPECT_GE(box->x, 0.0f);
    EXPECT_LE(box->x + box->w, 720.0f);
    EXPECT_GE(box->y, strip.y);  // its lines inside the strip, not cut
    EXPECT_LE(box->y + box->h, strip.y + strip.h);
    for (const std::string& problem : platform::GeometryCheck::run(h.runtime())) {
        EXPECT_EQ(problem.find("KeyChangeNotice"), std::string::npos) << problem;
    }
    if (const char* dir = std::getenv("EXAM_SCREENSHOT_DIR")) {
        h.frames(1);
        EXPECT_TRUE(h.screenshot(fs::path(dir) / "key-change-notice.png"));
    }
}

// An evaluated attempt keeps the result it was given; the notice still says what changed.
TEST(PracticeKeyChange, AnEvaluatedAttemptKeepsItsResultUnderANewKey) {
    PracticeScreen p;
    p.writeAttempt(
        "Exam-1",
        exam::ExamData{
            2, {"B", "AC", ""}, {false, false, false}, {1, 2, 3}, {"B", "AC", "AB:C"}, true, 0.0f});
    p.open("Exam-1");
    Harness& h = p.h();
    EXPECT_EQ(h.text("KeyChangeNoticePanel"), "The answer changed in this version: was AC, now BD");
    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    EXPECT_EQ(p.reviewText(1, 2), "Correct");
    EXPECT_TRUE(rowMarked(h, 1));
    ASSERT_TRUE(h.tap("GoToStart"));
    h.frames(2);
    EXPECT_EQ(p.saved("Exam-1").selectAnswers[1], "AC");
}

}  // namespace
}  // namespace testing_support
