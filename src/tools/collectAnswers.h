#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/Settings.h"

namespace exam {

class BankIndex;
class QuestionParser;

// The answer key collector: walks the bank questions 1 to TotalQuestionsPro, logs the defects
// it finds in each question's block and then the key as one line, "Answers:" followed by every
// answer in double quotes and a comma, ready to be taken into QuestionAnswers.
class collectAnswers {
public:
    explicit collectAnswers(std::vector<std::string> bankLines);

    // Runs the collection and returns the key it logged, one entry per bank question (a
    // question missing from the bank gives an empty entry). A choice question's answer is put
    // in option order, each letter once, as the app reads it (a line says so); a drag
    // question's stays as written.
    std::vector<std::string> run(const SettingsValues& settings);
    std::vector<std::string> run(std::int32_t totalQuestionsPro);

    // The answer of an answer line: trimmed, "Answer :" dropped, trimmed again, commas removed.
    static std::string answerOf(std::string_view answerLine);

    std::vector<std::string> ExamDatabyLine;

private:
    void collectQuestion(const BankIndex& index, std::int32_t i);
    void inOptionOrder(const QuestionParser& parser, std::int32_t i);
    void checkWords(std::string_view optionLine, std::int32_t i) const;
    void checkQuestion(const std::vector<std::size_t>& optionLines, std::int32_t i) const;

    std::string CurrentAnswer;
    std::string AnswerList;
};

}  // namespace exam
