/*
 * Compares small banks built in memory and checks how their questions are paired, which change
 * each pair is given and how the report words it. bank turns blocks into bank text and parses that
 * text, so the tests run on the same kind of input as a real bank file. Numbers come from a
 * block's position, so reordering the list is how a test moves a question.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bank/BankText.h"
#include "tools/BankDiff.h"

namespace exam {
namespace {

struct Block {
    std::string text;
    std::string answer = "A";
    std::string options = "A. one\nB. two\n";
};

// Numbers the blocks from 1 and gives each the explanation "Why."; the End header closes the last
// one. A test that needs another explanation has to write its own text.
std::vector<BankDiff::Question> bank(const std::vector<Block>& blocks) {
    std::string text;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        text += "Question No : " + std::to_string(i + 1) + "\n" + blocks[i].text + "\n" +
                blocks[i].options + "Answer : " + blocks[i].answer + "\nWhy.\n";
    }
    return BankDiff::questions(splitLines(text + "Question No : End\n"));
}

const Block kColour{"Which colour results from mixing blue and yellow paint?"};
// The second member sets the answer to B, so that a test can change it to A and see a difference.
const Block kPort{"Which port does SSH listen on by default?", "B"};
const Block kLayer{"Which OSI layer routes packets between networks?"};
const Block kCable{"Which cable joins two switches without a crossover port?"};

// What an author sees for each kind of change between two versions of a bank.
TEST(BankDiff, TellsEveryKindOfChange) {
    Block reworded = kLayer;
    reworded.text = "Which OSI layer forwards packets between two networks?";
    Block newAnswer = kPort;
    newAnswer.answer = "A";
    const Block added{"Which protocol resolves a name to an address?"};

    // The colour, port and layer questions keep their order among themselves and just shift by
    // one, from 1, 2, 3 to 2, 3, 4. The cable question jumps from 4 to 1 past them, so it alone
    // counts as moved. An answer change is counted on top: Q3 is both renumbered and changed.
    const auto entries = BankDiff::compare(bank({kColour, kPort, kLayer, kCable}),
                                           bank({kCable, kColour, newAnswer, reworded, added}));

    EXPECT_EQ(BankDiff::report(entries),
              (std::vector<std::string>{
                  "Q1: moved from Q4", "Q2: renumbered (was Q1)",
                  "Q3: renumbered (was Q2); answer B -> A",
                  "Q4: reworded (81% alike, was Q3): Which OSI layer [-routes-]{+forwards+} "
                  "packets between {+two+} networks?",
                  "Q5: added: Which protocol resolves a name to an address?",
                  "diff: 0 unchanged, 2 renumbered, 1 reworded, 1 moved, 1 added, 0 "
                  "removed, 1 answer changes, 0 explanation changes"}));
    // A removed question has no new number, so it is listed by its old one, after the questions of
    // the new bank.
    const auto removed = BankDiff::compare(bank({kColour, kPort}), bank({kPort}));
    EXPECT_EQ(
        BankDiff::report(removed),
        (std::vector<std::string>{"Q1: renumbered (was Q2)", "removed: old Q1: " + kColour.text,
                                  "diff: 0 unchanged, 1 renumbered, 0 reworded, 0 moved, 0 "
                                  "added, 1 removed, 0 answer changes, 0 explanation "
                                  "changes"}));
    EXPECT_TRUE(BankDiff::differ(removed));
}

// An explanation reworded is a change an author wants told; diff exits 1 for it.
TEST(BankDiff, ExplanationOnlyChangesAreReported) {
    const auto before = bank({kColour, kPort});
    // Written by hand because bank gives every block the same explanation; apart from that of
    // question 1 the text equals what bank would build.
    std::string text = "Question No : 1\n" + kColour.text + "\nA. one\nB. two\nAnswer : A\n" +
                       "Green: blue and yellow make green.\nQuestion No : 2\n" + kPort.text +
                       "\nA. one\nB. two\nAnswer : B\nWhy.\nQuestion No : End\n";
    const auto entries = BankDiff::compare(before, BankDiff::questions(splitLines(text)));
    EXPECT_EQ(BankDiff::report(entries).front(), "Q1: unchanged; explanation changed");
    EXPECT_TRUE(BankDiff::differ(entries));
    EXPECT_FALSE(BankDiff::differ(BankDiff::compare(before, before)));
}

TEST(BankDiff, ChangedOptionsAreMarkedToo) {
    Block changed = kColour;
    changed.options = "A. one\nB. three\n";
    const auto entries = BankDiff::compare(bank({kColour}), bank({changed}));
    ASSERT_EQ(entries.size(), 1u);
    // The question text is the same, yet changed options count as a rewording; textChanged below
    // tells the two apart.
    EXPECT_EQ(entries[0].change, BankDiff::Change::Reworded);
    EXPECT_EQ(entries[0].markedOptions, "A. one | B. [-two-]{+three+}");
    const auto json = BankDiff::toJson(entries);
    EXPECT_EQ(json[0]["change"], "reworded");
    EXPECT_EQ(json[0]["old"], 1);
    EXPECT_FALSE(json[0]["textChanged"].get<bool>());
}

// Texts too unlike to be one question are a removal and an addition, not a rewording.
TEST(BankDiff, UnlikeTextsAreRemovedAndAdded) {
    const auto entries = BankDiff::compare(bank({kColour}), bank({kPort}));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].change, BankDiff::Change::Added);
    EXPECT_EQ(entries[1].change, BankDiff::Change::Removed);
}

TEST(BankDiff, MarksWords) {
    EXPECT_EQ(BankDiff::markWords("a b c", "a b c"), "a b c");
    // b gives way to x, so the removed word stands right before the added one without a space; d
    // has no partner and is marked alone. Neighbouring words share one pair of marks, as "old
    // words" shows.
    EXPECT_EQ(BankDiff::markWords("a b c", "a x c d"), "a [-b-]{+x+} c {+d+}");
    EXPECT_EQ(BankDiff::markWords("", "new"), "{+new+}");
    EXPECT_EQ(BankDiff::markWords("old words", ""), "[-old words-]");
}

}  // namespace
}  // namespace exam
