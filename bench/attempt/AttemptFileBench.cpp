#include <benchmark/benchmark.h>

#include "attempt/AttemptFile.h"

namespace {

// A 767-page practice attempt: every third page answered, every fifth marked. The interop
// program's timing mode (tests/interop/AttemptInterop.cs) builds the same object.
exam::ExamData practiceAttempt(bool answered) {
    const char* keys[] = {"A", "B", "C", "D", "AC", "BD", "ABC"};
    exam::ExamData d;
    d.currentQuestion = 300;
    for (int i = 0; i < 767; ++i) {
        d.UserAnswers.emplace_back(answered && i % 3 == 0 ? keys[(i + 1) % 7] : "");
        d.markQuestions.push_back(answered && i % 5 == 0);
        d.selectQuestions.push_back(i + 1);
        d.selectAnswers.emplace_back(keys[i % 7]);
    }
    return d;
}

void encodeAttempt(benchmark::State& state) {
    const exam::ExamData data = practiceAttempt(state.range(0) != 0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto encoded = exam::AttemptFile::encode(data);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(encodeAttempt)->Arg(1)->Arg(0)->ArgName("answered");

void decodeAttempt(benchmark::State& state) {
    const auto encoded = exam::AttemptFile::encode(practiceAttempt(state.range(0) != 0));
    for (auto _ : state) {
        auto decoded = exam::AttemptFile::decode(encoded);
        benchmark::DoNotOptimize(decoded.value().UserAnswers.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encoded.size()));
}
BENCHMARK(decodeAttempt)->Arg(1)->Arg(0)->ArgName("answered");

// One save and one load together: the figure set against Mono's formatter, whose timing mode
// serialises and deserialises the same attempt.
void encodeDecodeAttempt(benchmark::State& state) {
    const exam::ExamData data = practiceAttempt(true);
    for (auto _ : state) {
        auto encoded = exam::AttemptFile::encode(data);
        auto decoded = exam::AttemptFile::decode(encoded);
        benchmark::DoNotOptimize(decoded.value().UserAnswers.data());
    }
}
BENCHMARK(encodeDecodeAttempt);

}  // namespace

BENCHMARK_MAIN();
