/*
 * Writes a small screen and, for one case, an exam file into a temporary content directory, boots
 * a harness on it, and checks what the screen's behaviours do as seen from outside: a label's
 * text, a missing element, a screenshot on disk. Each test builds its own directory first and its
 * harness second, so the harness is destroyed first and the directory stays in place for its whole
 * life. Anything the boot should pick up has to be written before boot() runs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/Harness.h"
#include "support/TempDir.h"

namespace exam {
namespace {

using testing_support::Harness;
using testing_support::HarnessOptions;

// The label's own text is "0", which matches neither expected count, so a behaviour that never ran
// would fail the count test.
constexpr const char* kScreen = R"({
  "name": "Small", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
  "components": [{"type": "Image", "color": "#ECEFF4"}, {"type": "CaptureScreen"},
                 {"type": "NavPosition"}, {"type": "unAnswerCount"}],
  "children": [
    {"name": "Count", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "size": [0, 200]},
     "components": [{"type": "Label", "text": "0", "fontSize": 64},
                    {"type": "GetValue_QuestionsPremium"}]},
    {"name": "Hidden", "components": [{"type": "Image"}, {"type": "HideButtonInAndroid"}]},
    {"name": "Switch", "rect": {"size": [300, 300]},
     "components": [{"type": "Image", "color": "#808080"},
                    {"type": "Toggle", "checkMark": "Switch/Check"}],
     "children": [{"name": "Check", "components": [{"type": "Image", "color": "#2EA043",
                                                    "takesHits": false}]}]}]})";

// An exam.json with that many bank questions.
std::string examWith(int questions) {
    // For 3 questions this builds "A","A","A": the first entry gets no leading comma, which JSON
    // would reject.
    std::string key;
    for (int i = 0; i < questions; ++i) {
        key += std::string(i ? "," : "") + "\"A\"";
    }
    return R"({"TotalQuestionsPro": )" + std::to_string(questions) +
           R"(, "ExamQuestions": 1, "QuestionAnswers": [)" + key + "]}";
}

// A failed open is recorded with EXPECT because ASSERT cannot be used in a function that returns a
// value; the caller still gets the harness.
std::unique_ptr<Harness> boot(const testing_support::TempDir& content) {
    content.write("screens/start.json", kScreen);
    HarnessOptions options;
    options.contentDir = content.path();
    auto h = std::make_unique<Harness>(options);
    EXPECT_TRUE(h->opened().ok()) << h->opened().message();
    return h;
}

TEST(SmallViewBehaviours, TheCountLabelShowsTheBankSizeWithoutSeparators) {
    // 1234 is the case that would expose a thousands separator, as in "1,234"; 767 is too short to
    // show one.
    for (const int questions : {767, 1234}) {
        testing_support::TempDir content;
        if (questions != 767) {  // 767 is the built-in default
            content.write("exam.json", examWith(questions));
        }
        auto h = boot(content);
        EXPECT_EQ(h->text("Count"), std::to_string(questions));
    }
}

TEST(SmallViewBehaviours, TheSelfHidingElementIsGoneOnceItsScreenStarts) {
    testing_support::TempDir content;
    auto h = boot(content);
    EXPECT_EQ(h->find("Hidden"), nullptr);
    // A sibling that is still found shows that the screen was built, so the null above is not just
    // a failed load.
    EXPECT_NE(h->find("Switch"), nullptr);
}

TEST(SmallViewBehaviours, EachPressOfCRewritesTheSameScreenshot) {
    testing_support::TempDir content;
    auto h = boot(content);
    const std::filesystem::path shot = h->dataDir() / "FeatureImage.png";
    h->frames(3);
    h->key("d");
    EXPECT_FALSE(std::filesystem::exists(shot));  // no C, no file

    h->key("c");
    ASSERT_TRUE(std::filesystem::exists(shot));
    // The bytes are kept in memory because the second press writes to the same path.
    const std::string first = testing_support::readFile(shot);
    ASSERT_TRUE(h->tap("Switch"));  // the picture changes
    h->key("c");
    EXPECT_NE(testing_support::readFile(shot), first);
    // Exactly one entry in the data directory means the second press replaced the file instead of
    // adding a numbered one.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h->dataDir()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace exam
