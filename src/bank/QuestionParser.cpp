#include "bank/QuestionParser.h"

#include "bank/BankText.h"
#include "bank/TextUtil.h"

namespace exam {

QuestionParser::QuestionParser(std::span<const std::string_view> lines)
    : lines_(lines), index_(lines) {}

// Members are initialised in the order the class declares them: the views must exist before lines_
// spans them and the index reads them.
QuestionParser::QuestionParser(std::span<const std::string> lines)
    : ownViews_(lines.begin(), lines.end()), lines_(ownViews_), index_(lines_) {}

ParsedQuestion QuestionParser::parse(std::int32_t page, std::int32_t bankQuestion,
                                     std::string_view correctAnswer) const {
    const std::string pageText = std::to_string(page);
    ParsedQuestion result;
    result.CurrentQuestinData = "Q" + pageText + ". ";
    // Without a header the sections stay empty, but the label and the correct answer are still
    // set.
    if (auto header = index_.find(bankQuestion)) {
        readBlock(*header, result);
    }
    result.CurrentExplanation = std::string(trimWhiteSpace(result.CurrentExplanation));
    result.CurrentAnswer = std::string(correctAnswer);
    result.QuestionNo = "Q" + pageText + ".";
    result.CurrentAnswerListbyLine = splitLines(trimWhiteSpace(result.CurrentAnswerList));
    result.IsDragQuestion = result.CurrentAnswerListbyLine.front() == "A. Drag";
    return result;
}

void QuestionParser::readBlock(std::size_t headerLine, ParsedQuestion& result) const {
    std::size_t line = appendUntil(headerLine + 1, "A. ", result.CurrentQuestinData);
    line = appendUntil(line, "Answer : ", result.CurrentAnswerList);
    // Only a heading at the start of a line ends the explanation: one that mentions "Question
    // No" further on is shown whole.
    for (++line; line < lines_.size() && !isHeadingLine(lines_[line]); ++line) {
        result.CurrentExplanation += lines_[line];
        result.CurrentExplanation += '\n';
    }
}

// Appends lines with "\n" from `line` up to, not including, the first that contains `closing`
// (or up to the end of the bank); returns where it stopped.
std::size_t QuestionParser::appendUntil(std::size_t line, std::string_view closing,
                                        std::string& out) const {
    for (; line < lines_.size(); ++line) {
        const std::string_view text = lines_[line];
        if (text.find(closing) != std::string_view::npos) {
            break;
        }
        out += text;
        out += '\n';
    }
    return line;
}

}  // namespace exam
