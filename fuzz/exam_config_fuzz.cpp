// Any text as exam.json: the loader answers with a configuration or a message naming the file,
// never a crash or an escaping exception, and a configuration it accepts can make both kinds of
// attempt (the invariants the attempt files rely on hold).
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "attempt/AttemptState.h"
#include "config/ExamConfigLoader.h"

namespace {

constexpr std::string_view kFile = "content/exam.json";

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto loaded = exam::ExamConfigLoader::parse(text, kFile);
    if (!loaded.ok()) {
        require(loaded.error().message.starts_with(std::string(kFile) + ": "));
        return 0;
    }
    const exam::SettingsValues& s = loaded.value();
    require(s.TotalQuestionsPro >= 1);
    require(s.ExamQuestions >= 1 && s.ExamQuestions <= s.TotalQuestionsPro);
    require(s.TotalScores > 0);
    require(s.QuestionAnswers.size() == static_cast<std::size_t>(s.TotalQuestionsPro));
    for (const std::string& entry : s.QuestionAnswers) {
        require(!entry.empty());
    }
    std::mt19937 random(static_cast<std::uint32_t>(size));
    const auto pages = exam::AttemptState::drawPages(s.ExamQuestions, s.TotalQuestionsPro, random);
    require(pages.size() == static_cast<std::size_t>(s.ExamQuestions));
    for (std::int32_t page : pages) {
        require(page >= 1 && page <= s.TotalQuestionsPro);
    }
    return 0;
}
