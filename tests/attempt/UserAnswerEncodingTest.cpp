#include "attempt/UserAnswerEncoding.h"

#include <gtest/gtest.h>

namespace exam {
namespace {

TEST(UserAnswerEncoding, OptionLettersInOptionOrder) {
    EXPECT_EQ(UserAnswerEncoding::optionAnswer({false, true, false, true}), "BD");
    EXPECT_EQ(UserAnswerEncoding::optionAnswer({true, true, true, true, true, true}), "ABCDEF");
    EXPECT_EQ(UserAnswerEncoding::optionAnswer({false, false}), "");
    EXPECT_EQ(UserAnswerEncoding::optionAnswer({}), "");

    std::vector<bool> many(70, false);
    many[25] = many[26] = many[69] = true;  // Z, '[' and U+0086 as UTF-8
    EXPECT_EQ(UserAnswerEncoding::optionAnswer(many), "Z[\xC2\x86");
}

TEST(UserAnswerEncoding, OptionIndicesReadTheLettersBack) {
    std::vector<bool> many(200, false);
    many[0] = many[65] = many[199] = true;
    EXPECT_EQ(UserAnswerEncoding::optionIndices(UserAnswerEncoding::optionAnswer(many)),
              (std::vector<std::size_t>{0, 65, 199}));
    EXPECT_EQ(UserAnswerEncoding::optionIndices("BD"), (std::vector<std::size_t>{1, 3}));
    // Below "A" (a drag answer's space, a group's ":") and undecodable bytes name no option.
    EXPECT_EQ(UserAnswerEncoding::optionIndices(" :\x82"), std::vector<std::size_t>{});
}

TEST(UserAnswerEncoding, DragFieldsGiveItemNamesOrSpacesAndNoItemGivesNothing) {
    EXPECT_EQ(UserAnswerEncoding::dragAnswer({"B", "A", "C"}), "BAC");
    EXPECT_EQ(UserAnswerEncoding::dragAnswer({"A", "B", std::nullopt}), "AB ");
    EXPECT_EQ(UserAnswerEncoding::dragAnswer({std::nullopt, std::nullopt, std::nullopt}), "");
    EXPECT_EQ(UserAnswerEncoding::dragAnswer({}), "");
}

// Older files hold a space per field for a drag page only looked at: unanswered as well.
TEST(UserAnswerEncoding, EmptyAndAllBlankAnswersAreUnanswered) {
    EXPECT_EQ(UserAnswerEncoding::countUnanswered({"", "   ", "A", "", " ", "A  "}), 4u);
    EXPECT_EQ(UserAnswerEncoding::countUnanswered({}), 0u);
}

}  // namespace
}  // namespace exam
