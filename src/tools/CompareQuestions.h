#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Result.h"

namespace platform {
class DataDirectory;
class ResourceStore;
}  // namespace platform

namespace exam {

class BankIndex;

// Writes two versions of a question bank into one report in the data directory, every question
// cut into the same five pieces, the new version's questions numbered on after the current
// version's. Also offers an edit distance for comparing two texts.
class CompareQuestions {
public:
    static constexpr std::string_view kReportFileName = "Halvex-Compare.txt";

    struct Versions {
        std::string current = "Halvex";
        std::string next = "Halvex-New";
        std::int32_t count = 78;
        std::int32_t countNew = 72;
    };

    CompareQuestions(const platform::ResourceStore& store, platform::DataDirectory& dataDir);

    // Appends both versions to the report and logs "All Done!". Both text resources are loaded
    // before anything is written, so a missing one leaves the report as it was.
    platform::Status run();
    platform::Status run(const Versions& versions);

    // Appends the text and a line feed to the report: one open, write and close.
    platform::Status WriteFile(std::string_view data);

    // Edit distance and similarity of two texts, counted in Unicode characters. Two empty texts
    // are alike: similarity 1.
    static std::int32_t Levenshtein_Distance(std::string_view str1, std::string_view str2);
    static double LevenshteinDistancePercent(std::string_view str1, std::string_view str2);
    static std::int32_t LowerOfThree(std::int32_t first, std::int32_t second, std::int32_t third);

    std::vector<std::string> ExamDatabyLine;
    std::int32_t QuestionsCount = 0;
    std::vector<std::string> CurrentQuestinData;
    std::vector<std::string> CurrentAnswerList;
    std::vector<std::string> CurrentAnswer;
    std::vector<std::string> CurrentExplanation;
    std::vector<std::string> ExamDatabyLine2;
    std::int32_t QuestionsCount2 = 0;
    std::vector<std::string> CurrentQuestinData2;
    std::vector<std::string> CurrentAnswerList2;
    std::vector<std::string> CurrentAnswer2;
    std::vector<std::string> CurrentExplanation2;

private:
    struct Pieces {
        std::string& questionText;
        std::string& options;
        std::string& answer;
        std::string& explanation;
    };

    platform::Status writeVersion(const std::vector<std::string>& lines, std::int32_t count,
                                  std::int32_t numberOffset, bool isNew);
    static void cutQuestion(const std::vector<std::string>& lines, const BankIndex& index,
                            std::int32_t q, Pieces pieces);
    platform::Status writePieces(const std::string& heading, const Pieces& pieces);
    Pieces piecesOf(bool isNew, std::size_t entry);

    const platform::ResourceStore& store_;
    platform::DataDirectory& dataDir_;
};

}  // namespace exam
