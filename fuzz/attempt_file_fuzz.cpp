// Any bytes: decode never crashes, a refusal names its byte offset, an accepted attempt
// survives encode and decode unchanged (and encodes to the same bytes again), and the view
// decoder accepts and refuses alike, with the same message or the same record.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "attempt/AttemptFile.h"

namespace {

bool sameMembers(const exam::ExamData& a, const exam::ExamData& b) {
    return a.currentQuestion == b.currentQuestion && a.UserAnswers == b.UserAnswers &&
           a.markQuestions == b.markQuestions && a.selectQuestions == b.selectQuestions &&
           a.selectAnswers == b.selectAnswers && a.IsEvaluated == b.IsEvaluated &&
           std::bit_cast<std::uint32_t>(a.leftTime) == std::bit_cast<std::uint32_t>(b.leftTime);
}

bool sameAsView(const exam::ExamData& a, const exam::ExamDataView& v) {
    return a.currentQuestion == v.currentQuestion &&
           std::equal(a.UserAnswers.begin(), a.UserAnswers.end(), v.UserAnswers.begin(),
                      v.UserAnswers.end()) &&
           a.markQuestions == v.markQuestions && a.selectQuestions == v.selectQuestions &&
           std::equal(a.selectAnswers.begin(), a.selectAnswers.end(), v.selectAnswers.begin(),
                      v.selectAnswers.end()) &&
           a.IsEvaluated == v.IsEvaluated &&
           std::bit_cast<std::uint32_t>(a.leftTime) == std::bit_cast<std::uint32_t>(v.leftTime);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decoded = exam::AttemptFile::decode(std::span(data, size));
    const auto viewed = exam::AttemptFile::decodeView(std::span(data, size));
    if (decoded.ok() != viewed.ok() ||
        (decoded.ok() ? !sameAsView(decoded.value(), viewed.value())
                      : decoded.error().message != viewed.error().message)) {
        std::abort();
    }
    if (!decoded.ok()) {
        if (decoded.error().message.find(" at byte ") == std::string::npos) {
            std::abort();
        }
        return 0;
    }
    const std::vector<std::uint8_t> bytes = exam::AttemptFile::encode(decoded.value());
    const auto again = exam::AttemptFile::decode(bytes);
    if (!again.ok() || !sameMembers(again.value(), decoded.value()) ||
        exam::AttemptFile::encode(again.value()) != bytes) {
        std::abort();
    }
    return 0;
}
