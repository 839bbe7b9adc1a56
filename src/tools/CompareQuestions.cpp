/*
 * Writes the questions of two bank versions to one report and, separately, measures how alike two
 * texts are. A run loads both banks, then passes the current one and after it the next one through
 * writeVersion, which indexes the lines, cuts out one question at a time and appends it to the
 * report. A failed append ends the run, with the earlier questions already handed to the report.
 */
#include "tools/CompareQuestions.h"

#include <algorithm>

#include "bank/TextUtil.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Log.h"
#include "tools/BankIndex.h"
#include "tools/BankInput.h"

namespace exam {
namespace {

constexpr std::size_t kAnswerPrefixCharacters = 8;  // "Answer :"

// Cuts the prefix by character count, so the trimmed line has to begin with it: "Answer : B"
// leaves " B", then "B".
std::string answerText(std::string_view answerLine) {
    std::string_view trimmed = trimWhiteSpace(answerLine);
    trimmed.remove_prefix(utf8PrefixBytes(trimmed, kAnswerPrefixCharacters));
    return std::string(trimWhiteSpace(trimmed));
}

// Decodes the text so that distances count characters, not bytes: "é" takes two bytes in UTF-8 but
// is one code point.
std::u32string codePoints(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char c = decodeUtf8At(text, pos);
        out.push_back(c.codePoint);
        pos += c.length;
    }
    return out;
}

// A negative count becomes 0 here; cast directly, -1 would turn into an enormous size.
std::size_t entryCount(std::int32_t count) {
    return static_cast<std::size_t>(std::max(count, 0));
}

}  // namespace

CompareQuestions::CompareQuestions(const platform::ResourceStore& store,
                                   platform::DataDirectory& dataDir)
    : store_(store), dataDir_(dataDir) {}

platform::Status CompareQuestions::run() {
    return run(Versions{});
}

platform::Status CompareQuestions::run(const Versions& versions) {
    auto current = loadBankResource(store_, versions.current);
    if (!current) {
        return current.error();
    }
    // Loaded before anything is written, so a missing second bank leaves no half report.
    auto next = loadBankResource(store_, versions.next);
    if (!next) {
        return next.error();
    }
    ExamDatabyLine = std::move(current.value());
    QuestionsCount = versions.count;
    for (auto* pieces :
         {&CurrentQuestinData, &CurrentAnswerList, &CurrentAnswer, &CurrentExplanation}) {
        // Gives writeVersion an entry for each number from 1 to the count, and empties what a
        // former run left, since cutQuestion appends to these strings.
        pieces->assign(entryCount(QuestionsCount), std::string());
    }
    if (auto status = writeVersion(ExamDatabyLine, QuestionsCount, 0, false); !status) {
        return status;
    }
    ExamDatabyLine2 = std::move(next.value());
    QuestionsCount2 = versions.countNew;
    for (auto* pieces :
         {&CurrentQuestinData2, &CurrentAnswerList2, &CurrentAnswer2, &CurrentExplanation2}) {
        pieces->assign(entryCount(QuestionsCount2), std::string());
    }
    // The first version's count is the offset, so the new numbers follow on: with 100 old
    // questions, new question 3 is headed "Question No : 103 ---- As is Q3".
    if (auto status = writeVersion(ExamDatabyLine2, QuestionsCount2, QuestionsCount, true);
        !status) {
        return status;
    }
    platform::Log::info("All Done!");
    return platform::Status::success();
}

platform::Status CompareQuestions::writeVersion(const std::vector<std::string>& lines,
                                                std::int32_t count, std::int32_t numberOffset,
                                                bool isNew) {
    const BankIndex index(lines);
    for (std::int32_t q = 1; q <= count; ++q) {
        Pieces pieces = piecesOf(isNew, static_cast<std::size_t>(q - 1));
        cutQuestion(lines, index, q, pieces);
        std::string heading = "Question No : ";
        if (isNew) {
            // The sum is made in 64 bits because two large 32-bit counts could overflow.
            heading += std::to_string(std::int64_t{numberOffset} + q) + " ---- As is Q" +
                       std::to_string(q);
        } else {
            heading += std::to_string(q);
        }
        if (auto status = writePieces(heading, pieces); !status) {
            return status;
        }
    }
    return platform::Status::success();
}

CompareQuestions::Pieces CompareQuestions::piecesOf(bool isNew, std::size_t entry) {
    if (isNew) {
        return {CurrentQuestinData2[entry], CurrentAnswerList2[entry], CurrentAnswer2[entry],
                CurrentExplanation2[entry]};
    }
    return {CurrentQuestinData[entry], CurrentAnswerList[entry], CurrentAnswer[entry],
            CurrentExplanation[entry]};
}

void CompareQuestions::cutQuestion(const std::vector<std::string>& lines, const BankIndex& index,
                                   std::int32_t q, Pieces pieces) {
    const auto header = index.headerLine(q);
    if (!header) {
        return;
    }
    const std::size_t optionStart = index.nextOptionStart(*header + 1);
    for (std::size_t k = *header + 1; k < optionStart; ++k) {
        pieces.questionText += lines[k];
    }
    const std::size_t answerLine = index.nextAnswerLine(optionStart);
    for (std::size_t k = optionStart; k < answerLine; ++k) {
        pieces.options += lines[k];
        pieces.options += '\n';
    }
    // lineCount() means no answer line was found, so lines[answerLine] would be out of range; the
    // options have then run to the end of the bank.
    if (answerLine >= index.lineCount()) {
        return;
    }
    pieces.answer = answerText(lines[answerLine]);
    const std::size_t end = index.nextHeading(answerLine + 1);
    for (std::size_t k = answerLine + 1; k < end; ++k) {
        pieces.explanation += lines[k];
        pieces.explanation += '\n';
    }
}

platform::Status CompareQuestions::writePieces(const std::string& heading, const Pieces& pieces) {
    // The options are trimmed because they end in a line break and WriteFile adds its own.
    for (std::string_view piece : {std::string_view(heading), std::string_view(pieces.questionText),
                                   trimWhiteSpace(pieces.options)}) {
        if (auto status = WriteFile(piece); !status) {
            return status;
        }
    }
    if (auto status = WriteFile("Answer : " + pieces.answer); !status) {
        return status;
    }
    // Left untrimmed: its last line break plus the one from WriteFile puts a blank line before the
    // next heading.
    return WriteFile(pieces.explanation);
}

platform::Status CompareQuestions::WriteFile(std::string_view data) {
    std::string text;
    text.reserve(data.size() + 1);
    text.append(data);
    text += '\n';
    return dataDir_.appendText(kReportFileName, text);
}

// Counts the fewest single-character insertions, deletions and replacements that turn one text
// into the other: "cat" to "cart" is 1.
std::int32_t CompareQuestions::Levenshtein_Distance(std::string_view str1, std::string_view str2) {
    const std::u32string a = codePoints(str1);
    const std::u32string b = codePoints(str2);
    if (a.empty()) {
        return static_cast<std::int32_t>(b.size());
    }
    if (b.empty()) {
        return static_cast<std::int32_t>(a.size());
    }
    // Two rows of the (n + 1) x (m + 1) table are enough: row i needs only row i - 1.
    std::vector<std::int32_t> previous(b.size() + 1);
    std::vector<std::int32_t> row(b.size() + 1);
    // Row 0 is the cost of building the first j characters of b from nothing: j insertions.
    for (std::size_t j = 0; j <= b.size(); ++j) {
        previous[j] = static_cast<std::int32_t>(j);
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        row[0] = static_cast<std::int32_t>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::int32_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            // In order: drop a[i - 1], insert b[j - 1], or pair the two characters, which is free
            // when they are equal.
            row[j] = LowerOfThree(previous[j] + 1, row[j - 1] + 1, previous[j - 1] + cost);
        }
        // The finished row becomes previous, which is why the result is read from there after the
        // loop.
        std::swap(previous, row);
    }
    return previous[b.size()];
}

// Gives a share from 0 to 1, not a percentage: "cat" and "cart" have distance 1 and longer length
// 4, so 0.75. Two empty texts count as equal, which also avoids dividing by zero.
double CompareQuestions::LevenshteinDistancePercent(std::string_view str1, std::string_view str2) {
    const std::size_t longer = std::max(codePoints(str1).size(), codePoints(str2).size());
    if (longer == 0) {
        return 1.0;
    }
    return 1.0 -
           static_cast<double>(Levenshtein_Distance(str1, str2)) / static_cast<double>(longer);
}

std::int32_t CompareQuestions::LowerOfThree(std::int32_t first, std::int32_t second,
                                            std::int32_t third) {
    return std::min(std::min(first, second), third);
}

}  // namespace exam
