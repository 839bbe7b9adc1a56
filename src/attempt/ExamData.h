#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace exam {

// The record of one saved attempt, member for member as it stands in an attempt file.
struct ExamData {
    std::int32_t currentQuestion = 1;
    std::vector<std::string> UserAnswers;
    std::vector<bool> markQuestions;
    std::vector<std::int32_t> selectQuestions;
    std::vector<std::string> selectAnswers;
    bool IsEvaluated = false;
    float leftTime = 0.0f;

    bool operator==(const ExamData&) const = default;
};

}  // namespace exam
