#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/Settings.h"

namespace platform {
class BehaviourRegistry;
}

namespace exam {

class BankIndex;
struct ParsedQuestion;

// One defect of a content folder: the file it is in (relative to the folder), the 1-based line
// where one can be told (0 otherwise) and what is wrong; the 1-based byte column where it
// helps (0 otherwise). A warning is something the app reads in a way the author may not have
// meant (it says how); it does not fail the lint.
struct LintProblem {
    std::string file;
    std::size_t line = 0;
    std::string problem;
    std::size_t column = 0;
    bool warning = false;

    bool operator==(const LintProblem&) const = default;
};

// What a lint run found, with the counts its summary line reports.
struct LintReport {
    std::vector<LintProblem> problems;
    std::int32_t questions = 0;
    std::size_t images = 0;
    std::size_t dragQuestions = 0;
    std::size_t jsonFiles = 0;

    // No problem but warnings.
    bool ok() const { return errors() == 0; }
    std::size_t errors() const;
    std::size_t warnings() const { return problems.size() - errors(); }
};

// Checks an exam package before it ships, and finds in one run every problem the app would hit:
// - exam.json loads as the app loads it, and means something playable (times, pass mark);
// - every screen and layout file builds with the app's own layout loader and behaviour
//   registry, every template a screen names exists and builds, every picture a layout names
//   exists and decodes, the files the app opens are there;
// - the bank has LF line ends, UTF-8 text without NUL bytes, one block per question 1 to
//   TotalQuestionsPro in order, with options and an answer line, no blocks beyond them, no
//   header inside a line and no heading line that is no header, no image markers of other
//   questions; every image marker names a picture that decodes; the answer key equals the
//   answer lines, both read in option order (a warning when written otherwise), each letter
//   once;
// - the domains have names of their own (a warning for questions in no domain);
// - every drag question has both drag layouts, fields numbered "Field (0)" up without gaps and
//   the items its answer names;
// - the house adverts load with the app's own catalogue loader.
// Reads the folder only; logs nothing.
class ContentLint {
public:
    ContentLint(std::filesystem::path contentDir, const platform::BehaviourRegistry& registry);
    ~ContentLint();

    LintReport run() const;

    // "FILE:LINE: problem", or "FILE: problem" without a line, "FILE:LINE:COLUMN: problem"
    // with a column; "warning: " before the problem of a warning. FILE is prefixed with `dir`
    // when one is given, so that an editor opened in the working directory finds it.
    static std::string format(const LintProblem& problem, const std::filesystem::path& dir = {});
    // "lint: ok: ..." with the counts of a report without problems.
    static std::string summary(const LintReport& report);

private:
    struct Context;

    void checkConfiguration(Context& context) const;
    void checkDomains(Context& context) const;
    void checkBank(Context& context) const;
    void checkBankText(Context& context) const;
    void checkBytes(Context& context, std::string_view line, std::size_t lineNo,
                    const std::string& inBlock) const;
    void checkBlock(Context& context, const BankIndex& index, std::int32_t n) const;
    void checkKeyOrder(Context& context, std::int32_t n, const std::string& answer, bool drag,
                       const std::string& file, std::size_t line, const std::string& what) const;
    // firstOption: the index of the block's first option line.
    void checkPage(Context& context, std::int32_t n, std::size_t headerLine,
                   std::size_t firstOption) const;
    void checkImages(Context& context, const ParsedQuestion& parsed, std::int32_t n,
                     std::size_t headerLine) const;
    void checkPicture(Context& context, const std::string& file, std::size_t line,
                      const std::string& name, const std::string& use) const;
    void checkDragLayouts(Context& context, std::int32_t n) const;
    static std::size_t checkFieldNumbers(Context& context, const std::string& file,
                                         std::vector<std::size_t> numbers);
    void checkLayouts(Context& context) const;
    void checkHouseAdverts(Context& context) const;

    std::filesystem::path contentDir_;
    const platform::BehaviourRegistry& registry_;
};

}  // namespace exam
