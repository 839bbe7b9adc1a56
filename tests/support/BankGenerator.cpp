/*
 * Builds the text of a question bank together with the key that its answer lines must yield.
 * generateBank walks the question numbers from 1 and lets blockOf make each block, which takes the
 * wording and options from questionPart and then adds the answer and explanation. Everything
 * derives from the question number and the options, so equal options give equal banks.
 */
#include "support/BankGenerator.h"

#include <array>

namespace testing_support {

namespace {

struct Block {
    std::vector<std::string> lines;
    std::string answerLine;  // what follows "Answer : "
    std::string key;         // the same answer as the collector reads it
};

// Cycles through four letters: question 1 gives A, 4 gives D and 5 gives A again. Questions must
// count from 1, as 0 would give a character before A.
std::string keyLetter(int question) {
    return std::string(1, static_cast<char>('A' + (question - 1) % 4));
}

void addOptions(Block& block, int count, int question) {
    for (int i = 0; i < count; ++i) {
        const char name = static_cast<char>('A' + i);
        block.lines.push_back(std::string(1, name) + ". Option " + name + " of question " +
                              std::to_string(question));
    }
}

// Question text and option lines of each kind, with the kind's own answer.
Block questionPart(int q) {
    const std::string n = std::to_string(q);
    // Single and Image keep this letter; the other kinds overwrite both answer fields below.
    Block block{{"Question No : " + n}, keyLetter(q), keyLetter(q)};
    switch (kindOf(q)) {
        case QuestionKind::Single:
            block.lines.push_back("Which of these statements about item " + n + " is true?");
            addOptions(block, 4, q);
            break;
        case QuestionKind::Multiple:
            block.lines.push_back("Item " + n + " has two properties.");
            block.lines.push_back("Which two of the following apply? (Choose two.)");
            addOptions(block, 5, q);
            block.answerLine = "A,C";
            block.key = "AC";
            break;
        case QuestionKind::Drag:
            block.lines.push_back("Put the steps of task " + n + " into the fields in order.");
            block.lines.push_back("A. Drag");
            block.answerLine = block.key = "AB:C";
            break;
        case QuestionKind::Image:
            block.lines.push_back("Look at the exhibit of item " + n + ".");
            block.lines.push_back("{Q" + n + "-1}");
            block.lines.push_back("What does the exhibit show?");
            addOptions(block, 4, q);
            break;
    }
    return block;
}

Block blockOf(int q, bool defaultKey) {
    Block block = questionPart(q);
    // Only the answer is replaced, not the options: question 6 is still a drag question but its
    // answer becomes B.
    if (defaultKey) {
        block.answerLine = block.key = keyLetter(q);
    }
    const std::string n = std::to_string(q);
    block.lines.push_back("Answer : " + block.answerLine);
    block.lines.push_back("The explanation of question " + n + " starts here.");
    block.lines.push_back("");
    block.lines.push_back("It goes on after a blank line.");
    if (kindOf(q) == QuestionKind::Image) {
        block.lines.push_back("{Q" + n + "-e1}");
    }
    return block;
}

}  // namespace

QuestionKind kindOf(int question) {
    static constexpr std::array<QuestionKind, 8> kCycle = {
        QuestionKind::Single, QuestionKind::Multiple, QuestionKind::Single, QuestionKind::Image,
        QuestionKind::Single, QuestionKind::Drag,     QuestionKind::Single, QuestionKind::Image};
    // The second modulo keeps the slot within 0 to 7 even for numbers below 1: question 0 gives
    // -1, then 7. Question 6 gives slot 5, a drag question.
    const int slot = ((question - 1) % 8 + 8) % 8;
    return kCycle[static_cast<std::size_t>(slot)];
}

GeneratedBank generateBank(const BankOptions& options) {
    GeneratedBank bank;
    for (int q = 1; q <= options.questions; ++q) {
        const Block block = blockOf(q, options.defaultKey);
        // The test for a positive value comes first, so 0 never reaches the modulo. With 3, blocks
        // 1, 4 and 7 get CR LF.
        const bool crlf = options.crlfEvery > 0 && (q - 1) % options.crlfEvery == 0;
        for (const std::string& line : block.lines) {
            bank.text += line;
            bank.text += crlf ? "\r\n" : "\n";
        }
        // The key of question q lands at index q - 1.
        bank.answerKey.push_back(block.key);
    }
    bank.text += "Question No : End\n";
    return bank;
}

}  // namespace testing_support
