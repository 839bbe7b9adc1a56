#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The kinds of question a generated bank holds, in a fixed cycle over the question numbers.
enum class QuestionKind { Single, Multiple, Drag, Image };

struct BankOptions {
    int questions = 767;
    // Every k-th block (counted from question 1) ends its lines with CR LF; 0 means none.
    int crlfEvery = 0;
    // Answer lines follow the built-in key ("A", "B", "C", "D" in turn); otherwise each kind
    // gets an answer of its own form: multiple "A,C", drag "AB:C", the others one letter.
    bool defaultKey = true;
};

struct GeneratedBank {
    std::string text;
    // The answer key that matches the answer lines, as the collector would read it.
    std::vector<std::string> answerKey;
};

QuestionKind kindOf(int question);

// A bank in the real line format: question blocks 1..N in order, closed by "Question No : End".
// Image questions carry "{Q" + n + "-1}" in their text and "{Q" + n + "-e1}" in their
// explanation; drag questions carry "A. Drag" as their only option line.
GeneratedBank generateBank(const BankOptions& options = {});

}  // namespace testing_support
