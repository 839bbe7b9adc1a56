#include <gtest/gtest.h>

#include <string>

#include "practice/PracticeScreen.h"

namespace testing_support {
namespace {

// Question 8 of the fixture (vowels: A and C) written as a converted bank often has it, C
// before A, and drag question 9 with the answer BA (items B, A in fields 0, 1).
void writeKeysOutOfOrder(PracticeContent& content) {
    replaceIn(content.path() / "text/Mini.txt", "Answer : A,C", "Answer : C,A");
    replaceIn(content.path() / "exam.json", R"("AC", "AB"])", R"("CA", "BA"])");
}

TEST(PracticeKeyOrder, AnswerTheKeyNamesOutOfOrderIsJudgedRight) {
    PracticeScreen p;
    writeKeysOutOfOrder(p.content());
    p.open("NewPractice");
    Harness& h = p.h();
    p.goTo(8);
    ASSERT_TRUE(h.tap("Answer2"));  // the user ticks them as the key names them: C, then A
    ASSERT_TRUE(h.tap("Answer0"));
    ASSERT_TRUE(h.tap("Review"));
    h.frames(1);
    ASSERT_TRUE(h.tap("EvaluateButton"));
    h.frames(1);
    EXPECT_EQ(p.reviewText(7, 2), "Correct");

    const exam::ExamData saved = p.saved("Practice-1");
    EXPECT_EQ(saved.UserAnswers[7], "AC");
    EXPECT_EQ(saved.selectAnswers[7], "AC");
    EXPECT_EQ(saved.selectAnswers[8], "BA");  // a drag answer's order is its meaning
}

}  // namespace
}  // namespace testing_support
