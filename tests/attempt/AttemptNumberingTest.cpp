/*
 * Checks how attempt names and numbers turn into each other. attemptNumber reads a number out of a
 * name, nextAttemptNumber takes the highest number read for a word and goes one above it, and
 * isNumberedName accepts only a name that this numbering could have produced. The last test turns
 * to AttemptName and checks which mode a name stands for. The tests are tables walked by a loop,
 * with the name or names printed on failure, so a new rule usually means a new row.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "attempt/AttemptName.h"
#include "attempt/AttemptNumbering.h"

using exam::attemptNumber;
using exam::isNumberedName;
using exam::nextAttemptNumber;

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// An empty number means that the name carries none for this word, which is a different result from
// reading 0.
struct NumberCase {
    const char* name;
    const char* word;
    std::optional<std::int32_t> number;
};

// An empty next means that no number is left, because the highest one in use is already kMax.
struct NextCase {
    std::vector<std::string> names;
    const char* word;
    std::optional<std::int32_t> next;
};

}  // namespace

// The text after the first occurrence of the word counts, less one UTF-16 unit whatever that unit
// is. So "Practice12" loses the 1 and gives 2, and "Practice--3" loses the first dash and gives
// -3. In "Exam-1-Exam-9" the rest is "1-Exam-9", which is no number. Blanks around the number and
// a single sign are accepted.
TEST(AttemptNumbering, ReadsTheTextOneCharacterAfterTheWord) {
    const NumberCase cases[] = {
        {"Practice-1", "Practice", 1},
        {"Exam-12", "Exam", 12},
        {"Practice-x", "Practice", std::nullopt},
        {"Practice-", "Practice", std::nullopt},
        {"Practice", "Practice", std::nullopt},
        {"Practice- ", "Practice", std::nullopt},
        {"Practice-+", "Practice", std::nullopt},
        {"Practice- 12 ", "Practice", 12},
        {"Practice-\t5\r\n", "Practice", 5},
        {"Practice-+7", "Practice", 7},
        {"Practice--3", "Practice", -3},
        {"Practice-007", "Practice", 7},
        {"PracticeX12", "Practice", 12},
        {"Practice12", "Practice", 2},
        {"Practice-1 2", "Practice", std::nullopt},
        {"Practice-5x", "Practice", std::nullopt},
        {"Practice-0x1", "Practice", std::nullopt},
        {"practice-4", "Practice", std::nullopt},
        {"Exam-3", "Practice", std::nullopt},
        {"Practice-Exam-5", "Exam", 5},
        {"Exam-1-Exam-9", "Exam", std::nullopt},
        {"My Practice-8", "Practice", 8},
        {"Practice\xE2\x80\x94"
         "5",
         "Practice", 5},  // one character of three bytes
        {"Practice\xF0\x9F\x98\x80"
         "5",
         "Practice", std::nullopt},  // two UTF-16 units
        {"Practice-2147483647", "Practice", kMax},
        {"Practice-2147483648", "Practice", std::nullopt},
        {"Practice--2147483648", "Practice", std::numeric_limits<std::int32_t>::min()},
        {"Practice-99999999999999999999999", "Practice", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(attemptNumber(c.name, c.word), c.number) << c.name;
    }
}

// Numbers are compared by value, so 10 beats 2 in whatever order the names come. The result is at
// least 1, even when the only numbers found are -3 and 0. At 2147483647 the answer is empty
// instead of an overflowed sum.
TEST(AttemptNumbering, NextNumberIsOneAboveTheHighest) {
    const NextCase cases[] = {
        {{}, "Practice", 1},
        {{"Exam-1", "Exam-2"}, "Practice", 1},
        {{"Practice-1", "Practice-2", "Practice-10"}, "Practice", 11},
        {{"Practice-10", "Practice-2", "Practice-1"}, "Practice", 11},
        {{"Practice-x", "Practice-"}, "Practice", 1},
        {{"Practice-x", "Practice-3"}, "Practice", 4},
        {{"Practice--3", "Practice-0"}, "Practice", 1},
        {{"Exam-1", "Exam-3"}, "Exam", 4},  // Exam-2 deleted: its number is not reused
        {{"Exam-1", "Exam-2"}, "Exam", 3},  // Exam-3 deleted: the number comes back
        {{"Practice-5", "Exam-9", "FeatureImage.png"}, "Practice", 6},
        {{"Practice-5", "Exam-9"}, "Exam", 10},
        {{"Practice-2147483646"}, "Practice", kMax},
        {{"Practice-2147483647", "Practice-1"}, "Practice", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nextAttemptNumber(c.names, c.word), c.next)
            << testing::PrintToString(c.names) << " " << c.word;
    }
}

// The names a restore takes: those the numbering could have given.
TEST(AttemptNumbering, NumberedNamesAreThoseTheNumberingGives) {
    // This rule is stricter than reading: "Practice-007" reads as 7, but the numbering would write
    // "Practice-7", so it is refused. Zero, signs, blanks and values above the 32-bit range fall
    // out likewise. Text before the word is allowed.
    const struct {
        std::string name;
        bool numbered;
    } cases[] = {
        {"Practice-1", true},
        {"My Practice-8", true},
        {"Practice-2147483647", true},
        {"Practice-2147483648", false},
        {"Practice-" + std::string(300, '9'), false},
        {"Practice-007", false},
        {"Practice-0", false},
        {"Practice--3", false},
        {"Practice-+7", false},
        {"Practice- 12", false},
        {"Practice-12 ", false},
        {"Practice-5x", false},
        {"Practice-", false},
        {"Practice-Exam-5", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isNumberedName(c.name, "Practice"), c.numbered) << c.name;
    }
    EXPECT_TRUE(isNumberedName("Exam-12", "Exam"));
}

namespace exam {
namespace {

// One rule for the mode an attempt runs in, the rule its list goes by.
TEST(AttemptName, TheModeOfAnAttemptIsThatOfItsList) {
    // When a name holds both words, Practice wins in either order.
    const struct {
        const char* name;
        AttemptKind mode;
    } cases[] = {{"NewPractice", AttemptKind::Practice}, {"NewExam", AttemptKind::Exam},
                 {"Practice-3", AttemptKind::Practice}, {"Exam-2", AttemptKind::Exam},
                 {"Exam-Practice-1", AttemptKind::Practice}, {"Practice-Exam-1", AttemptKind::Practice}};
    for (const auto& c : cases) {
        EXPECT_EQ(AttemptName::modeOf(c.name), c.mode) << c.name;
        // kindOf can come back empty, so it is compared only where it gives a kind, and there it
        // must agree with modeOf.
        if (AttemptName::kindOf(c.name)) {
            EXPECT_EQ(*AttemptName::kindOf(c.name), c.mode) << c.name;
        }
    }
}

}  // namespace
}  // namespace exam
