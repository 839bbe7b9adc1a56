// A new version of the bank whose questions took other numbers: saved answers go by the number,
// so the pages whose question changed say so and show no answer the user never gave there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/Toggle.h"
#include "practice/PracticeScreen.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMoved = "This page shows a new question; your earlier answer is not shown";

// The fixture's bank with question 1 withdrawn and the later ones moved up a number, as an
// author renumbers them; the key follows.
void withdrawQuestionOne(PracticeScreen& p) {
    const fs::path bank = p.content().path() / "text" / "Mini.txt";
    std::ifstream in(bank);
    std::stringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    text.erase(0, text.find("Question No : 2\n"));
    std::string renumbered;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string header = "Question No : ";
        if (line.rfind(header, 0) == 0 && line != header + "End") {
            line = header + std::to_string(std::stoi(line.substr(header.size())) - 1);
        }
        renumbered += line + "\n";
    }
    std::ofstream(bank) << renumbered;
    std::vector<std::string>& key = p.settings().QuestionAnswers;
    key.erase(key.begin());
    key.push_back("A");
}

bool ticked(Harness& h, int option) {
    const platform::Element* e = h.find("Answer" + std::to_string(option));
    const auto* toggle = e ? e->getInChildren<platform::Toggle>(true) : nullptr;
    return toggle != nullptr && toggle->isOn();
}

std::string notice(Harness& h) {
    return h.find("KeyChangeNoticePanel") ? h.text("KeyChangeNoticePanel").value_or("") : "";
}

void leave(PracticeScreen& p) {
    ASSERT_TRUE(p.h().tap("GoToStart"));
    p.h().frames(2);
    ASSERT_EQ(p.h().runtime().screenName(), "start");
}

TEST(PracticeBankChange, AWithdrawnQuestionMovesNoSavedAnswerOntoTheQuestionsAfterIt) {
    PracticeScreen p;
    Harness& h = p.h();
    p.open("NewPractice");
    ASSERT_TRUE(h.tap("Answer1"));  // page 1, the colour: B
    ASSERT_TRUE(h.tap("forward"));
    p.settle();
    ASSERT_TRUE(h.tap("Answer1"));  // page 2, the even numbers: BD
    ASSERT_TRUE(h.tap("Answer3"));
    p.goTo(8);
    p.settle();
    ASSERT_TRUE(h.tap("Answer0"));  // page 8, the vowels: AC
    ASSERT_TRUE(h.tap("Answer2"));
    leave(p);
    EXPECT_TRUE(fs::exists(h.dataDir() / "practice-1.pages"));  // beside the attempt

    withdrawQuestionOne(p);
    p.open("Practice-1");
    EXPECT_EQ(notice(h), kMoved);  // page 1 is the even numbers now
    EXPECT_FALSE(ticked(h, 1));
    p.goTo(7);  // the vowels, on a page that held no answer: nothing went astray, and its key
                // (A for the question withdrawn from there) is no change of answer
    p.settle();
    EXPECT_EQ(notice(h), "");
    p.goTo(8);  // a drag question now, where the vowels' answer was saved
    p.settle();
    EXPECT_EQ(notice(h), kMoved);

    // The user answers the question page 1 shows now; page 2's old answer stays hidden.
    p.goTo(1);
    p.settle();
    ASSERT_TRUE(h.tap("Answer1"));
    ASSERT_TRUE(h.tap("Answer3"));
    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    EXPECT_EQ(p.reviewText(0, 1), "BD");
    EXPECT_EQ(p.reviewText(1, 1), "");
    leave(p);
    const exam::ExamData saved = p.saved("Practice-1");
    EXPECT_EQ(saved.UserAnswers[0], "BD");
    EXPECT_EQ(saved.UserAnswers[1], "BD");  // kept in the file, not shown as an answer
    EXPECT_EQ(saved.UserAnswers[7], "AC");

    p.open("Practice-1");
    EXPECT_EQ(notice(h), "");  // answered on the question it shows
    EXPECT_TRUE(ticked(h, 1));
    EXPECT_TRUE(ticked(h, 3));
    p.goTo(2);
    p.settle();
    EXPECT_EQ(notice(h), kMoved);

    // Evaluated, a saved answer is judged on the question it was given on, and the file says
    // so: its readers compute the result shown.
    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    ASSERT_TRUE(h.tap("EvaluateButton"));
    EXPECT_EQ(p.reviewText(1, 2), "Correct");
    const exam::ExamData evaluated = p.saved("Practice-1");
    EXPECT_TRUE(evaluated.IsEvaluated);
    EXPECT_EQ(evaluated.UserAnswers[1], "BD");
    EXPECT_EQ(evaluated.selectAnswers[1], "BD");  // the withdrawn question's key
    EXPECT_EQ(evaluated.selectAnswers[2], "A");   // the others: this version's
}

// Attempts saved before there were page files: taken as answered on the questions they show,
// and given a page file at their next save.
TEST(PracticeBankChange, AnAttemptWithoutAPageFileIsTakenAsMatching) {
    PracticeScreen p;
    Harness& h = p.h();
    p.writeAttempt(
        "Practice-1",
        exam::ExamData{1, {"B", "BD"}, {false, false}, {1, 2}, {"B", "BD"}, false, 0.0f});
    p.open("Practice-1");
    EXPECT_EQ(notice(h), "");
    EXPECT_TRUE(ticked(h, 1));
    leave(p);
    EXPECT_TRUE(fs::exists(h.dataDir() / "practice-1.pages"));

    withdrawQuestionOne(p);
    p.open("Practice-1");
    EXPECT_EQ(notice(h), kMoved);
    EXPECT_FALSE(ticked(h, 1));
}

}  // namespace
}  // namespace testing_support
