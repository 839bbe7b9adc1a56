#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace exam {

// An attempt record whose answer texts point into the bytes it was read from, which must
// outlive it: what a listing needs of a file without a copy of every answer.
struct ExamDataView {
    std::int32_t currentQuestion = 1;
    std::vector<std::string_view> UserAnswers;
    std::vector<bool> markQuestions;
    std::vector<std::int32_t> selectQuestions;
    std::vector<std::string_view> selectAnswers;
    bool IsEvaluated = false;
    float leftTime = 0.0f;
};

}  // namespace exam
