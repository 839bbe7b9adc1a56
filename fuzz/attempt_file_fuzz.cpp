// Any bytes: decode never crashes, a refusal names its byte offset, and an accepted attempt
// survives encode and decode unchanged (and encodes to the same bytes again).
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decoded = exam::AttemptFile::decode(std::span(data, size));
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
