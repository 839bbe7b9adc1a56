#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "config/Settings.h"

namespace exam {

class BankIndex;
struct ParsedQuestion;

// One defect of a content folder: the file it is in (relative to the folder) and what is wrong.
struct LintProblem {
    std::string file;
    std::string problem;

    bool operator==(const LintProblem&) const = default;
};

// What a lint run found, with the counts its summary line reports.
struct LintReport {
    std::vector<LintProblem> problems;
    std::int32_t questions = 0;
    std::size_t images = 0;
    std::size_t dragQuestions = 0;
    std::size_t jsonFiles = 0;

    bool ok() const { return problems.empty(); }
};

// Checks an exam package before it ships: exam.json loads; every bank question 1 to
// TotalQuestionsPro has a block of its own with options and an answer line; every image marker
// names a picture (read through the same bank parsing the question page uses); every drag
// question has both drag layouts, fields numbered "Field (0)" up without gaps and the items its
// answer names; the answer key equals the bank's answer lines; every screen and layout file is
// valid JSON; every density variant of a picture stands beside its 1x picture
// (PictureVariantLint). Reads the folder only; logs nothing.
class ContentLint {
public:
    explicit ContentLint(std::filesystem::path contentDir);

    LintReport run() const;

    // "lint: <file>: <problem>".
    static std::string format(const LintProblem& problem);
    // "lint: ok: ..." with the counts of a report without problems.
    static std::string summary(const LintReport& report);

private:
    struct Context;

    void checkBank(Context& context) const;
    void checkBlock(Context& context, const BankIndex& index, std::int32_t n) const;
    void checkPage(Context& context, std::int32_t n) const;
    void checkImages(Context& context, const ParsedQuestion& parsed, std::int32_t n) const;
    void checkDragLayouts(Context& context, std::int32_t n) const;
    void checkJsonFiles(Context& context, const char* folder) const;

    std::filesystem::path contentDir_;
};

}  // namespace exam
