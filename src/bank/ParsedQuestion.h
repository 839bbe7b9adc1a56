#pragma once

#include <string>
#include <vector>

namespace exam {

// What the parse of one page's bank question gives the question page.
struct ParsedQuestion {
    // "Q" + page + ". " followed by every question text line, each with "\n".
    std::string CurrentQuestinData;
    // Every option line, each with "\n".
    std::string CurrentAnswerList;
    // CurrentAnswerList trimmed and split at "\n"; never empty.
    std::vector<std::string> CurrentAnswerListbyLine;
    // Every explanation line, each with "\n", trimmed at both ends.
    std::string CurrentExplanation;
    // The page's correct answer string.
    std::string CurrentAnswer;
    // The page label: "Q" + page + ".".
    std::string QuestionNo;
    // The first option entry is the drag marker "A. Drag".
    bool IsDragQuestion = false;
};

}  // namespace exam
