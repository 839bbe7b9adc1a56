// The message shown before a new exam begins, and the popup that shows and hides itself.
#include <gtest/gtest.h>

#include <string>

#include "config/Settings.h"
#include "start/Msg_ExamStart.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace testing_support {
namespace {

using exam::Msg_ExamStart;

// Seconds are cut down to whole minutes, not rounded: 150 s gives 2 and 59.9 s gives 0. The
// percentage is rounded to two decimals and loses trailing zeros: 106 of 175 is 60.571 and reads
// 60.57%, 2 of 3 reads 66.67%, and 14 of 20 reads 70% rather than 70.00%.
TEST(Msg_ExamStart, LengthInWholeMinutesAndPassMarkInPercent) {
    const struct {
        float examTime;
        std::int32_t pass;
        std::int32_t total;
        const char* length;
        const char* mark;
    } cases[] = {
        {14400.0f, 106, 175, "240 mins", "60.57%"},  // the built-in configuration
        {5400.0f, 14, 20, "90 mins", "70%"},        {150.0f, 700, 1000, "2 mins", "70%"},
        {59.9f, 1, 3, "0 mins", "33.33%"},          {1800.0f, 2, 3, "30 mins", "66.67%"},
    };
    for (const auto& c : cases) {
        exam::SettingsValues settings;
        settings.PassScores = c.pass;
        settings.TotalScores = c.total;
        EXPECT_EQ(Msg_ExamStart::lengthText(c.examTime), c.length) << c.examTime;
        EXPECT_EQ(Msg_ExamStart::passText(settings), c.mark) << c.pass << "/" << c.total;
    }
}

// A screen with the configuration, the message (hidden) and a button that flips it.
const char* kScreen = R"({"name": "S", "components": [{"type": "Image", "color": "#FFFFFF"}],
  "children": [
    {"name": "Settings", "components": [{"type": "Settings"}]},
    {"name": "Toggle", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                "size": [200, 200]},
     "components": [{"type": "Image"},
                    {"type": "Button", "onClick": [{"target": "Msg_ExamStart",
                                                    "call": "SettingsPopup.checkEnable"}]}]},
    {"name": "Msg_ExamStart", "active": false,
     "components": [{"type": "SettingsPopup"},
                    {"type": "Msg_ExamStart", "Exam": "Msg_ExamStart/Exam",
                     "Questions": "Msg_ExamStart/Questions", "Length": "Msg_ExamStart/Length",
                     "Pass": "Msg_ExamStart/Pass"}],
     "children": [{"name": "Exam", "components": [{"type": "Label"}]},
                  {"name": "Questions", "components": [{"type": "Label"}]},
                  {"name": "Length", "components": [{"type": "Label"}]},
                  {"name": "Pass", "components": [{"type": "Label"}]}]}]})";

// Starts with the message inactive, shows it, hides it and shows it again, each time through the
// button's checkEnable call. The labels must take their values at the first showing and keep them
// afterwards.
TEST(Msg_ExamStart, FillsOnceWhenItFirstShows) {
    TempDir content;
    content.write("screens/message.json", kScreen);
    HarnessOptions options;
    options.contentDir = content.path();
    options.screen = "message";
    Harness h(options);
    ASSERT_TRUE(h.opened().ok()) << h.opened().message();
    // The node exists in the screen but is inactive, and find() gives null for it. The later
    // checks rely on this to tell hidden from shown.
    EXPECT_EQ(h.find("Msg_ExamStart"), nullptr);

    ASSERT_TRUE(h.tap("Toggle"));
    ASSERT_NE(h.find("Msg_ExamStart"), nullptr);
    EXPECT_EQ(h.text("Exam"), "Quenta");
    EXPECT_EQ(h.text("Questions"), "175");
    EXPECT_EQ(h.text("Length"), "240 mins");
    EXPECT_EQ(h.text("Pass"), "60.57%");

    // The setting changes while the message is open. Hiding and showing it again must still give
    // 175; a refill on each showing would give 20.
    exam::Settings::control->ExamQuestions = 20;
    ASSERT_TRUE(h.tap("Toggle"));
    EXPECT_EQ(h.find("Msg_ExamStart"), nullptr);
    ASSERT_TRUE(h.tap("Toggle"));
    EXPECT_EQ(h.text("Questions"), "175");
}

}  // namespace
}  // namespace testing_support
