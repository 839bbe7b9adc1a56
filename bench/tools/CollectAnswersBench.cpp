#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank/BankHeaderIndex.h"
#include "bank/BankText.h"
#include "platform/io/Log.h"
#include "support/BankGenerator.h"
#include "tools/CompareQuestions.h"
#include "tools/collectAnswers.h"

namespace {

constexpr std::int32_t kQuestions = 767;

std::vector<std::string> bankLines(bool defaultKey) {
    testing_support::BankOptions options;
    options.questions = kQuestions;
    options.crlfEvery = 3;
    options.defaultKey = defaultKey;
    return exam::splitLines(testing_support::generateBank(options).text);
}

// The whole collection over a clean bank: one log line, the key.
void BM_CollectAnswers(benchmark::State& state) {
    platform::Log::setConsoleEnabled(false);
    exam::collectAnswers tool(bankLines(true));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tool.run(kQuestions));
    }
    state.SetItemsProcessed(state.iterations() * kQuestions);
}
BENCHMARK(BM_CollectAnswers)->Unit(benchmark::kMicrosecond);

// The same over a bank whose grouped drag answers each log an "Answers>3" line.
void BM_CollectAnswersWithMessages(benchmark::State& state) {
    platform::Log::setConsoleEnabled(false);
    exam::collectAnswers tool(bankLines(false));
    for (auto _ : state) {
        benchmark::DoNotOptimize(tool.run(kQuestions));
    }
    state.SetItemsProcessed(state.iterations() * kQuestions);
}
BENCHMARK(BM_CollectAnswersWithMessages)->Unit(benchmark::kMicrosecond);

// What the header search alone would cost if every question rescanned the bank from its first
// line, which the collector's index stands in for.
void BM_HeaderSearchByRescanning(benchmark::State& state) {
    const std::vector<std::string> lines = bankLines(true);
    for (auto _ : state) {
        for (std::int32_t i = 1; i <= kQuestions; ++i) {
            benchmark::DoNotOptimize(exam::BankHeaderIndex::scan(lines, i));
        }
    }
    state.SetItemsProcessed(state.iterations() * kQuestions);
}
BENCHMARK(BM_HeaderSearchByRescanning)->Unit(benchmark::kMicrosecond);

// Edit distance of two explanation-sized texts (about 400 characters each).
void BM_LevenshteinDistance(benchmark::State& state) {
    std::string a;
    std::string b;
    for (int i = 0; i < 10; ++i) {
        a += "The network layer forwards packets by address. ";
        b += "The network layer routes packets by IP address. ";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(exam::CompareQuestions::Levenshtein_Distance(a, b));
    }
}
BENCHMARK(BM_LevenshteinDistance)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
