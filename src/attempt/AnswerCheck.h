#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace exam {

// Judges a user answer string against a correct answer string. A correct answer without ":" must
// equal the user answer exactly; a grouped answer ("AB:C") cuts the user answer into consecutive
// stretches as long as the groups, and each stretch must hold every character of its group, in
// any order. Characters are UTF-8 code points. When the groups together are longer than the
// user answer, the answer is not correct.
class AnswerCheck {
public:
    // Writes the diagnostic lines of a grouped judgement to the log (the practice screen).
    static bool checkIfAnswerCorrect(std::string_view userAnswer, std::string_view correctAnswer);
    // The same judgement without log lines (the start screen, once per page of every entry:
    // the plain answer is compared here, inline).
    static bool checkIfAnswerCorrectQuiet(std::string_view userAnswer,
                                          std::string_view correctAnswer) {
        if (correctAnswer.find(':') == std::string_view::npos) {
            return userAnswer == correctAnswer;
        }
        return judge(userAnswer, correctAnswer, false);
    }
    // The judgement of every page (logged), as the evaluation makes it: page i is correct when
    // its user answer matches selectAnswers[i]; unanswered pages are judged too, and a page with
    // no correct answer on record is not correct.
    static std::vector<bool> judgePages(const std::vector<std::string>& userAnswers,
                                        const std::vector<std::string>& selectAnswers);

private:
    static bool judge(std::string_view userAnswer, std::string_view correctAnswer, bool logged);
};

}  // namespace exam
