/*
 * Builds the answer key of a question bank from its text lines. For every question number a
 * BankIndex finds the block, its option lines and answer are checked, and the answer is put in
 * option order before it joins both the log line and the returned key. CurrentAnswer carries the
 * answer from step to step, so collectQuestion has to run before inOptionOrder. Defects are logged
 * and the walk goes on, which keeps entry i - 1 of the key belonging to question i.
 */
#include "tools/collectAnswers.h"

#include <algorithm>

#include "bank/AnswerKeyOrder.h"
#include "bank/QuestionParser.h"
#include "bank/TextUtil.h"
#include "platform/io/Log.h"
#include "tools/BankIndex.h"

namespace exam {
namespace {

constexpr std::size_t kLongestWord = 15;
constexpr std::size_t kLongestAnswer = 3;
constexpr std::size_t kCheckedOptions = 7;
constexpr std::string_view kAnswerPrefixCharacters = "Answer :";

std::string questionMessage(std::int32_t i, std::string_view what, std::size_t bangs) {
    std::string line = "Question " + std::to_string(i) + ": ";
    line += what;
    line.append(bangs, '!');
    return line;
}

// Steps by each character's decoded length, so the loop relies on decodeUtf8At reporting at least
// one byte.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += decodeUtf8At(text, pos).length) {
        ++count;
    }
    return count;
}

// Characters never outnumber bytes, so short pieces need no decoding.
bool longerThan(std::string_view text, std::size_t characters) {
    // Eight two-byte letters make 16 bytes and pass the first test for a limit of 15, but count as
    // 8 characters and are not too long.
    return text.size() > characters && characterCount(text) > characters;
}

}  // namespace

collectAnswers::collectAnswers(std::vector<std::string> bankLines)
    : ExamDatabyLine(std::move(bankLines)) {}

std::vector<std::string> collectAnswers::run(const SettingsValues& settings) {
    return run(settings.TotalQuestionsPro);
}

std::vector<std::string> collectAnswers::run(std::int32_t totalQuestionsPro) {
    const BankIndex index(ExamDatabyLine);
    const QuestionParser parser{std::span<const std::string>(ExamDatabyLine)};
    std::vector<std::string> key;
    // A negative total would turn into a huge size here; clamped to 0 it reserves nothing, and the
    // loop below does not run.
    key.reserve(static_cast<std::size_t>(std::max(totalQuestionsPro, 0)));
    AnswerList.clear();
    for (std::int32_t i = 1; i <= totalQuestionsPro; ++i) {
        collectQuestion(index, i);
        inOptionOrder(parser, i);
        // Answers B and AC come out as "B","AC", with the last comma kept.
        AnswerList += '"';
        AnswerList += CurrentAnswer;
        AnswerList += "\",";
        // The move has to follow the append above; collectQuestion clears the moved-from string
        // before it is used again.
        key.push_back(std::move(CurrentAnswer));
    }
    platform::Log::info("Answers:" + AnswerList);
    return key;
}

void collectAnswers::collectQuestion(const BankIndex& index, std::int32_t i) {
    CurrentAnswer.clear();
    std::vector<std::size_t> optionLines;
    if (auto header = index.headerLine(i)) {
        const std::size_t first = index.nextOptionStart(*header + 1);
        const std::size_t answerLine = index.nextAnswerLine(first);
        for (std::size_t k = first; k < answerLine; ++k) {
            // Blank lines are left out so that an entry's position in optionLines gives the letter
            // it is checked for.
            if (!isWhiteSpaceOnly(ExamDatabyLine[k])) {
                optionLines.push_back(k);
                checkWords(ExamDatabyLine[k], i);
            }
        }
        if (answerLine < index.lineCount()) {
            CurrentAnswer = answerOf(ExamDatabyLine[answerLine]);
        }
    } else {
        platform::Log::info(questionMessage(i, "Doesn't exist ", 143));
    }
    // Runs for a missing question too, which therefore logs "No answer" as well.
    checkQuestion(optionLines, i);
}

// The app reads a choice question's answer in option order, each letter once; so does the key.
void collectAnswers::inOptionOrder(const QuestionParser& parser, std::int32_t i) {
    const std::string ordered = AnswerKeyOrder::ordered(CurrentAnswer);
    // The bank is parsed only when ordering would change the answer; a drag question then keeps
    // its sequence.
    if (ordered == CurrentAnswer || parser.parse(i, i, CurrentAnswer).IsDragQuestion) {
        return;
    }
    if (AnswerKeyOrder::repeatsALetter(CurrentAnswer)) {
        platform::Log::info("Question " + std::to_string(i) + ": the answer \"" + CurrentAnswer +
                            "\" names a letter twice; it is read as \"" + ordered + "\"");
    } else {
        platform::Log::info("Question " + std::to_string(i) + ": the answer \"" + CurrentAnswer +
                            "\" is not in option order; it is read as \"" + ordered + "\"");
    }
    CurrentAnswer = ordered;
}

void collectAnswers::checkWords(std::string_view optionLine, std::int32_t i) const {
    std::size_t start = 0;
    while (start <= optionLine.size()) {
        std::size_t end = optionLine.find(' ', start);
        if (end == std::string_view::npos) {
            end = optionLine.size();
        }
        if (longerThan(optionLine.substr(start, end - start), kLongestWord)) {
            platform::Log::info("Connect String Detected!!! Q:" + std::to_string(i));
        }
        // Steps past the space, or past the end after the last word, which ends the loop. A
        // trailing space gives one empty word, which is harmless.
        start = end + 1;
    }
}

void collectAnswers::checkQuestion(const std::vector<std::size_t>& optionLines,
                                   std::int32_t i) const {
    if (CurrentAnswer.empty()) {
        platform::Log::info(questionMessage(i, "No answer ", 147));
    }
    // Commas are already gone but repeated letters are not: "A,B,C" counts 3 and passes, "ABCA"
    // counts 4 and is logged.
    if (longerThan(CurrentAnswer, kLongestAnswer)) {
        platform::Log::info(questionMessage(i, "Answers>3 ", 147));
    }
    const std::size_t checked = std::min(optionLines.size(), kCheckedOptions);
    for (std::size_t k = 0; k < checked; ++k) {
        // Entry 0 must contain "A." and entry 6 "G.". The array has no terminating null, hence the
        // explicit length 2 below.
        const char label[] = {static_cast<char>('A' + k), '.'};
        if (ExamDatabyLine[optionLines[k]].find(std::string_view(label, 2)) == std::string::npos) {
            platform::Log::info(questionMessage(i, "Wrong answer list", 147));
        }
    }
}

std::string collectAnswers::answerOf(std::string_view answerLine) {
    std::string_view trimmed = trimWhiteSpace(answerLine);
    // Cuts the prefix by its length of eight characters: "Answer : A,C" leaves " A,C", which ends
    // as "AC".
    trimmed.remove_prefix(utf8PrefixBytes(trimmed, kAnswerPrefixCharacters.size()));
    std::string answer(trimWhiteSpace(trimmed));
    std::erase(answer, ',');
    return answer;
}

}  // namespace exam
