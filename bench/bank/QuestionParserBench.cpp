/*
 * Times the finding and parsing of questions in a generated bank of 767 questions. The bank and
 * its split lines are built once on first use and shared by the benchmarks, which construct a
 * parser over the lines and then ask it for pages by number. Parsing every page, parsing the last
 * one, building the parser and scanning for the last header are timed apart, so the cost of
 * preparing the parser can be set against what it saves per page.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank/BankText.h"
#include "bank/PieceList.h"
#include "bank/QuestionParser.h"
#include "support/BankGenerator.h"

namespace {

constexpr std::int32_t kQuestions = 767;

// The local static is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const testing_support::GeneratedBank& bank() {
    static const testing_support::GeneratedBank generated =
        testing_support::generateBank({.questions = kQuestions, .crlfEvery = 2});
    return generated;
}

const std::vector<std::string>& bankLines() {
    static const std::vector<std::string> lines = exam::splitLines(bank().text);
    return lines;
}

// Parse and piece lists of one page, as the question page needs them.
void parsePage(const exam::QuestionParser& parser, std::int32_t n) {
    // Pages count from 1 and the answer key from 0: page 1 reads entry 0 and page 767 reads entry
    // 766. An n below 1 or above 767 would read outside the key.
    exam::ParsedQuestion q = parser.parse(n, n, bank().answerKey[static_cast<std::size_t>(n - 1)]);
    std::vector<std::string> pieces;
    exam::checkImageExist(q.CurrentQuestinData, n, pieces);
    exam::checkAnswerImageExist(q.CurrentExplanation, n, pieces);
    benchmark::DoNotOptimize(q);
    benchmark::DoNotOptimize(pieces);
}

void BM_ParseEveryPage(benchmark::State& state) {
    const exam::QuestionParser parser(bankLines());
    for (auto _ : state) {
        for (std::int32_t n = 1; n <= kQuestions; ++n) {
            parsePage(parser, n);
        }
    }
    // One iteration handles 767 pages, so the reported rate is in pages per second.
    state.SetItemsProcessed(state.iterations() * kQuestions);
}
BENCHMARK(BM_ParseEveryPage)->Unit(benchmark::kMillisecond);

// The last page is the worst case for a search from the first line, which makes this the figure to
// compare with the scan below.
void BM_ParseLastPage(benchmark::State& state) {
    const exam::QuestionParser parser(bankLines());
    for (auto _ : state) {
        parsePage(parser, kQuestions);
    }
}
BENCHMARK(BM_ParseLastPage)->Unit(benchmark::kMicrosecond);

// The same page found by the plain scan from the first line, for comparison.
void BM_ScanForLastHeader(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(exam::BankHeaderIndex::scan(bankLines(), kQuestions));
    }
}
BENCHMARK(BM_ScanForLastHeader)->Unit(benchmark::kMicrosecond);

void BM_BuildParser(benchmark::State& state) {
    for (auto _ : state) {
        exam::QuestionParser parser(bankLines());
        benchmark::DoNotOptimize(parser);
    }
}
BENCHMARK(BM_BuildParser)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
