/*
 * Builds two complete attempt records of equal page count and copies either one into a live
 * attempt state. Both records start from one shared base, which takes its page count and correct
 * answers from the settings, and each then gets its own answers and current page. The copy
 * overwrites the state's members, so a caller can switch contents before each save.
 */
#include "robustness/SaveLoopContent.h"

#include <cstddef>
#include <numeric>

namespace robustness {
namespace {

// QuestionAnswers must hold at least TotalQuestionsPro entries, because the copy runs that far
// from begin() without a check. Page numbers start at 1: three pages give 1, 2, 3.
exam::ExamData practiceOf(const exam::SettingsValues& settings) {
    auto pages = static_cast<std::size_t>(settings.TotalQuestionsPro);
    exam::ExamData record;
    record.UserAnswers.resize(pages);
    record.markQuestions.resize(pages, false);
    record.selectQuestions.resize(pages);
    std::iota(record.selectQuestions.begin(), record.selectQuestions.end(), 1);
    record.selectAnswers.assign(
        settings.QuestionAnswers.begin(),
        settings.QuestionAnswers.begin() + static_cast<std::ptrdiff_t>(pages));
    return record;
}

}  // namespace

exam::ExamData firstContent(const exam::SettingsValues& settings) {
    exam::ExamData record = practiceOf(settings);
    record.currentQuestion = 1;
    record.UserAnswers.assign(record.UserAnswers.size(), "D");
    return record;
}

exam::ExamData secondContent(const exam::SettingsValues& settings) {
    exam::ExamData record = practiceOf(settings);
    record.currentQuestion = settings.TotalQuestionsPro;
    for (std::size_t i = 0; i < record.UserAnswers.size(); ++i) {
        record.UserAnswers[i] = i % 2 == 0 ? "AB:C" : "BD";
        record.markQuestions[i] = i % 3 == 0;
    }
    record.IsEvaluated = true;
    return record;
}

void applyTo(const exam::ExamData& record, exam::AttemptState& state) {
    state.currentQuestion = record.currentQuestion;
    state.UserAnswers = record.UserAnswers;
    state.markQuestions = record.markQuestions;
    state.selectQuestions = record.selectQuestions;
    state.selectAnswers = record.selectAnswers;
    state.IsEvaluated = record.IsEvaluated;
    state.leftTime = record.leftTime;
    state.QuestionsCount = static_cast<std::int32_t>(record.selectQuestions.size());
}

}  // namespace robustness
