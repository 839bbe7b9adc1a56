// Content that no author means but a package may hold: a picture bomb, a question of one
// megabyte-long word, an explanation of megabytes. The page still opens, quickly and within
// bounded memory, and shows what it can.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/io/LogCapture.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "practice/PracticeScreen.h"
#include "support/HostileFiles.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

// Takes one label from each active element with the tag. An element without a label is skipped, so
// the result can be shorter than the number of tagged elements, or empty, and callers check for
// that before they use front().
std::vector<const platform::Label*> labelsTagged(Harness& h, const char* tag) {
    std::vector<platform::Element*> found;
    h.runtime().scene().findAllActiveWithTag(tag, found);
    std::vector<const platform::Label*> labels;
    for (const platform::Element* e : found) {
        if (const auto* label = e->getInChildren<platform::Label>(true)) {
            labels.push_back(label);
        }
    }
    return labels;
}

// Changes the first occurrence only, and has to run before the screen is opened to have an effect
// on the page. If the text is not in the bank, the test fails and the file stays as it was, but
// the assertion returns from this helper only, so the caller goes on.
void replaceInBank(const fs::path& content, const std::string& from, const std::string& to) {
    const fs::path bank = content / "text" / "Mini.txt";
    std::string text = readFile(bank);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    HostileFiles::write(bank, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Adds whole pieces until the size is reached, so the result can overshoot by less than one piece:
// "blue words " has 11 bytes, and 8388608 bytes asked for give 762601 pieces, or 8388611 bytes.
// The piece must not be empty, or the loop would never end.
std::string repeated(const std::string& piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes) {
        text += piece;
    }
    return text;
}

// Each case prepares the content with make and judges the opened page with check. The loop itself
// requires page 1 and its four options, whatever the content holds.
TEST(HostileContent, PageOneOpensAndShowsWhatItCan) {
    const struct {
        const char* label;
        std::function<void(const fs::path&)> make;
        std::function<void(PracticeScreen&, const platform::LogCapture&)> check;
    } cases[] = {
        {"the fixture's bank has no block for question 7", [](const fs::path&) {},
         [](PracticeScreen&, const platform::LogCapture& log) {
             EXPECT_TRUE(
                 log.contains("Question bank Mini: TotalQuestionsPro is 9, but the bank "
                              "has no block for 1 of them (the first is question 7); "
                              "their pages are blank"));
         }},
        {"picture bomb",
         [](const fs::path& content) {
             HostileFiles::write(content / "images" / "Q1-1.png",
                                 HostileFiles::pngHeader(20000, 20000));
         },
         [](PracticeScreen& p, const platform::LogCapture& log) {
             // The claimed size breaks both limits: 20000 against 4096 a side, and 400 megapixels
             // against 16.
             EXPECT_TRUE(log.contains("Picture " +
                                      (p.content().path() / "images" / "Q1-1.png").string() +
                                      " not loaded: 20000x20000 pixels, more than the 4096 a "
                                      "side and 16 megapixels a picture may have"));
             // The element stays on the page, only without a picture.
             const platform::Element* image = p.h().find("QuestionImage");
             ASSERT_NE(image, nullptr);
             EXPECT_EQ(image->get<platform::Image>()->picture(), nullptr);
         }},
        {"a question of one 1 MB word",
         [](const fs::path& content) {
             replaceInBank(content, "Which colour does the exhibit show?",
                           std::string(1000000, 'x'));
         },
         [](PracticeScreen& p, const platform::LogCapture&) {
             const auto texts = labelsTagged(p.h(), "text");
             ASSERT_FALSE(texts.empty());
             // A word without spaces offers no place to break, yet it has to be wrapped into many
             // lines. The last line is not the cut mark, so a megabyte is still laid out without
             // being cut short.
             EXPECT_GT(texts.front()->lineCount(), 1000);
             EXPECT_NE(texts.front()->textLayout().lines.back(), platform::Label::kCutMark);
         }},
        {"an 8 MB explanation",
         [](const fs::path& content) {
             replaceInBank(content, "The exhibit is blue.", repeated("blue words ", 8U << 20));
         },
         [](PracticeScreen& p, const platform::LogCapture&) {
             ASSERT_TRUE(p.h().tap("AnswerButton"));
             p.settle();
             const auto answers = labelsTagged(p.h(), "answer");
             ASSERT_FALSE(answers.empty());
             // The tag can match several labels; the one with the longest text is taken as the
             // explanation.
             const platform::Label* longest = answers.front();
             for (const platform::Label* label : answers) {
                 longest = label->text().size() > longest->text().size() ? label : longest;
             }
             // Only the layout is cut: the label keeps the full text, while its lines end in the
             // cut mark and stay below 40000.
             EXPECT_GT(longest->text().size(), 8U << 20);
             EXPECT_EQ(longest->textLayout().lines.back(), platform::Label::kCutMark);
             EXPECT_LT(longest->lineCount(), 40000);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        PracticeScreen p;
        // The content is changed before the log capture starts and the page opens, so the capture
        // holds the messages that opening the page writes.
        c.make(p.content().path());
        platform::LogCapture log;
        p.open("NewPractice");
        EXPECT_EQ(p.shownPage(), 1);
        for (const char* option : {"Answer0", "Answer1", "Answer2", "Answer3"}) {
            EXPECT_NE(p.h().find(option), nullptr) << option;
        }
        c.check(p, log);
    }
}

// A package whose practice screen lacks one of the controller's behaviours opens no attempt:
// the user is back on the start screen, told why, and nothing reaches a half controller.
TEST(HostileContent, APracticeLayoutWithoutOneOfItsBehavioursSendsTheUserBack) {
    for (const char* behaviour :
         {"QuestionPage", "AnswerReveal", "ReviewList", "ExamClock", "PageChrome"}) {
        SCOPED_TRACE(behaviour);
        PracticeScreen p;
        const fs::path layout = p.content().path() / "screens" / "practice.json";
        nlohmann::json screen = nlohmann::json::parse(readFile(layout));
        auto& components = screen["components"];
        const auto before = components.size();
        // A component without a type reads as an empty string here, matches no behaviour and is
        // kept.
        components.erase(std::remove_if(components.begin(), components.end(),
                                        [&](const nlohmann::json& c) {
                                            return c.value("type", "") == behaviour;
                                        }),
                         components.end());
        // Exactly one component must have gone. With a name that matches nothing, the case would
        // otherwise go on to test an intact layout.
        ASSERT_EQ(components.size(), before - 1);
        const std::string text = screen.dump(1);
        HostileFiles::write(layout, std::vector<std::uint8_t>(text.begin(), text.end()));
        platform::LogCapture log;
        p.open("NewPractice");
        EXPECT_EQ(p.h().runtime().screenName(), "start");
        EXPECT_EQ(exam::GameControl::control, nullptr);
        EXPECT_EQ(p.settings().startNotice,
                  "Cannot open the practice screen: its layout is incomplete.");
        EXPECT_TRUE(loggedStartingWith(log, "The practice screen's layout lacks one of"));
    }
}

}  // namespace
}  // namespace testing_support
