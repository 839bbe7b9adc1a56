/*
 * Checks a content folder as the app would use it and gathers the findings in one report instead
 * of stopping at the first. One Context travels through the steps in a fixed order: the
 * configuration comes first, because the bank's name, its question count and the answer key are
 * taken from it. The bank is then checked as a whole text and after that block by block, followed
 * by layouts, house adverts and picture variants. A step that lacks what it needs returns early
 * and the later ones still run. Pictures named by the bank, layouts and adverts share one cache of
 * verdicts.
 */
#include "tools/ContentLint.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <tuple>

#include "attempt/DomainResult.h"
#include "bank/AnswerKeyOrder.h"
#include "bank/BankText.h"
#include "bank/PieceList.h"
#include "bank/QuestionParser.h"
#include "bank/TextUtil.h"
#include "config/ExamConfigLoader.h"
#include "config/ExamDomainReader.h"
#include "platform/ads/HouseAdCatalog.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/io/PictureHeader.h"
#include "platform/io/PosixFiles.h"
#include "platform/io/ResourceStore.h"
#include "platform/runtime/LayoutBuild.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/ui/Element.h"
#include "tools/BankIndex.h"
#include "tools/JsonLines.h"
#include "tools/LayoutLint.h"
#include "tools/PackageConfig.h"
#include "tools/PictureVariantLint.h"
#include "tools/collectAnswers.h"

namespace exam {

namespace {

// The space at the end belongs to the header, since the number is looked for directly behind it:
// "Question No :7" does not match.
constexpr std::string_view kHeader = "Question No : ";
constexpr std::string_view kFieldPrefix = "Field (";
constexpr std::string_view kFieldTag = "DragField";
const std::string kConfigFile(ExamConfigLoader::kFileName);

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string questionPrefix(std::int32_t n) {
    return "question " + std::to_string(n) + ": ";
}

// Compares the characters directly, so it does not depend on the locale and accepts the negative
// char values that UTF-8 bytes can have, which std::isdigit does not allow.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// True when the line holds the header of question n itself, not only of 10n, 10n + 1, ...
bool holdsOwnHeader(std::string_view line, std::int32_t n) {
    // For n = 1 the text "Question No : 1" is also found in "Question No : 12", where the next
    // character is the digit 2, so that hit is passed over. A hit counts at the end of the line or
    // before a character that is no digit.
    const std::string header = std::string(kHeader) + std::to_string(n);
    for (auto at = line.find(header); at != std::string_view::npos;
         at = line.find(header, at + 1)) {
        const std::size_t end = at + header.size();
        if (end == line.size() || !isDigit(line[end])) {
            return true;
        }
    }
    return false;
}

// The number written after "Question No : " on a header line, if digits follow.
std::optional<std::int64_t> headerNumber(std::string_view line) {
    // Looks at the first header text on the line alone; a later one is not tried when no digits
    // follow the first.
    const auto at = line.find(kHeader);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t end = at + kHeader.size();
    std::int64_t number = 0;
    std::size_t digits = 0;
    // Reading stops after twelve digits, which keeps the value far below the limit of 64 bits
    // however long the run of digits is.
    for (; end < line.size() && isDigit(line[end]) && digits < 12; ++end, ++digits) {
        number = number * 10 + (line[end] - '0');
    }
    // The digits are counted instead of testing the value, because "Question No : 0" does hold a
    // number while a header text without digits holds none.
    return digits == 0 ? std::nullopt : std::optional<std::int64_t>(number);
}

// The number of a field name "Field (" + i + ")", with i written without leading zeros.
std::optional<std::size_t> fieldNumber(std::string_view name) {
    if (!name.starts_with(kFieldPrefix) || !name.ends_with(")")) {
        return std::nullopt;
    }
    // The prefix ends in "(", so a name that also ends in ")" is at least one character longer
    // than the prefix and the subtraction cannot wrap below zero. "Field (12)" leaves "12", and
    // "Field ()" leaves an empty text.
    const std::string_view digits =
        name.substr(kFieldPrefix.size(), name.size() - kFieldPrefix.size() - 1);
    // "Field (0)" passes and "Field (07)" does not. The limit of six digits also bounds
    // checkFieldNumbers, which counts from 0 up to the highest number found.
    if (digits.empty() || digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), isDigit) ||
        (digits.size() > 1 && digits.front() == '0')) {
        return std::nullopt;
    }
    std::size_t value = 0;
    for (char c : digits) {
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return value;
}

// Holds copies of what checkDragLayouts looks at, because the built element tree is destroyed as
// soon as its load step returns.
struct ElementInfo {
    std::string name;
    std::string tag;
    bool hasChildren = false;
    std::size_t line = 0;  // of the element's object in the layout file
};

// The built elements in tree order; a layout's element tree mirrors its "children" arrays.
void collectElements(const platform::Element& element, std::string_view text,
                     const std::string& pointer, std::vector<ElementInfo>& out) {
    // The parent goes in before its children, so the first entry of the list is the root;
    // checkDragLayouts relies on that. The pointer is a JSON pointer, empty for the root and
    // "/children/0/children/2" for the third child of the first child.
    out.push_back({element.name(), element.tag(), element.childCount() > 0,
                   JsonLines::lineOf(text, pointer)});
    for (std::size_t k = 0; k < element.childCount(); ++k) {
        collectElements(*element.child(k), text, pointer + "/children/" + std::to_string(k), out);
    }
}

// The numbers 1 and 3 give "Field (1), Field (3)".
std::string fieldList(const std::vector<std::size_t>& numbers) {
    std::string list;
    for (std::size_t i : numbers) {
        list += (list.empty() ? "" : ", ") + std::string(kFieldPrefix) + std::to_string(i) + ")";
    }
    return list;
}

// A name the app joins into a path (the data folder, the bank's file) must be one component.
std::optional<std::string> pathComponentProblem(std::string_view value) {
    // The returned text is the second half of a sentence: the caller puts the field's name and a
    // colon before it. No value means that the name can be used.
    if (value.empty()) {
        return "is empty";
    }
    if (value == "." || value == ".." || value.find_first_of("/\\") != std::string_view::npos ||
        value.find('\0') != std::string_view::npos) {
        return inQuotes(value) + " must be one folder name (no \"/\", \"\\\", \".\" or \"..\")";
    }
    return std::nullopt;
}

}  // namespace

// The state of a single run. Because it is handed from check to check, run can be const and two
// runs share no findings. checkConfiguration fills the configuration, checkBank the bank's file
// name, lines and parser, and run the backend.
struct ContentLint::Context {
    explicit Context(const std::filesystem::path& dir) : store(dir) {}

    void add(std::string file, std::size_t line, std::string problem) {
        report.problems.push_back({std::move(file), line, std::move(problem)});
    }
    void addAt(std::string file, std::size_t line, std::size_t column, std::string problem) {
        report.problems.push_back({std::move(file), line, std::move(problem), column});
    }
    void warn(std::string file, std::size_t line, std::string problem) {
        // The 0 is the column, which has to be given here to reach the warning flag behind it.
        report.problems.push_back({std::move(file), line, std::move(problem), 0, true});
    }

    platform::ResourceStore store;
    PackageConfig config;
    // Relative to the content folder and written with forward slashes; format puts the folder in
    // front when it is asked to.
    std::string bankFile;
    std::vector<std::string> lines;
    // Created from a span over the lines above, which is a view and no copy, so the lines are
    // filled first and stay unchanged for the rest of the run.
    std::optional<QuestionParser> parser;
    // Stays null when no backend could be created; checkPicture then leaves out the test that
    // needs it.
    std::unique_ptr<platform::HeadlessBackend> backend;
    // An entry without a text records a picture that passed, so a good picture is not decoded
    // again either.
    std::map<std::string, std::optional<std::string>, std::less<>> pictures;  // name: problem
    LintReport report;
};

ContentLint::ContentLint(std::filesystem::path contentDir,
                         const platform::BehaviourRegistry& registry)
    : contentDir_(std::move(contentDir)), registry_(registry) {}

ContentLint::~ContentLint() = default;

LintReport ContentLint::run() const {
    Context context(contentDir_);
    std::error_code ec;
    // The error code overload reports a failure by returning false instead of throwing. Without
    // the folder the run ends here, as the later checks would repeat the same cause once per
    // missing file.
    if (!std::filesystem::is_directory(contentDir_, ec)) {
        context.add(contentDir_.string(), 0, "content folder not found");
        return context.report;
    }
    // The backend serves here to load pictures and shows no screen, so a tiny one is enough.
    platform::HeadlessOptions headless;
    headless.width = 16;
    headless.height = 16;
    // A failure is not reported as a problem of the content, since it says nothing about the
    // folder being checked.
    if (auto backend = platform::HeadlessBackend::create(headless)) {
        context.backend = std::move(backend).value();
    }
    checkConfiguration(context);
    checkBank(context);
    checkLayouts(context);
    checkHouseAdverts(context);
    for (LintProblem& problem : PictureVariantLint::check(contentDir_)) {
        context.report.problems.push_back(std::move(problem));
    }
    return context.report;
}

void ContentLint::checkConfiguration(Context& context) const {
    // Stored in the context before any return below, because checkBank looks at it even when the
    // file is missing or was refused.
    context.config = PackageConfig::read(contentDir_);
    const PackageConfig& config = context.config;
    if (!config.fileExists) {
        context.add(kConfigFile, 0,
                    "missing; an exam package must configure its exam and its answer key");
        return;
    }
    if (config.refusal) {
        const std::filesystem::path file = contentDir_ / kConfigFile;
        std::string message = *config.refusal;
        // The refusal may start with the full path of the file. The report names the file itself,
        // so the path is cut off to avoid naming it twice.
        if (const std::string prefix = file.string() + ": "; message.starts_with(prefix)) {
            message = message.substr(prefix.size());
        }
        if (message.starts_with("QuestionAnswers") && config.lineOfField("QuestionAnswers") == 0) {
            message += " (the file has no key; exam-tools answers --write puts the bank's into it)";
        }
        // The line is looked up with the refusal as the reader gave it, not with the shortened or
        // extended message. The values are not examined after a refusal.
        context.add(kConfigFile, config.lineOf(*config.refusal), message);
        return;
    }
    const SettingsValues& s = config.settings;
    const auto at = [&](std::string_view field) { return config.lineOfField(field); };
    // The test for a finite value is needed on its own: NaN compares false with everything, so "<=
    // 0" would let it through, and infinity is more than 0.
    if (!std::isfinite(s.ExamTime) || s.ExamTime <= 0.0f) {
        context.add(kConfigFile, at("ExamTime"),
                    "ExamTime: must be more than 0 seconds; a mock exam would end as it starts");
    }
    // Without store ids the start screen shows no store links (a package from `new` has none).
    for (const auto& [field, value, button] :
         {std::tuple{"StoreAppId", &s.StoreAppId, "Rate this app"},
          std::tuple{"StorePublisherName", &s.StorePublisherName, "More exams"}}) {
        if (value->empty() && platform::PosixFiles::exists(contentDir_ / kConfigFile)) {
            context.warn(kConfigFile, 0,
                         std::string(field) + ": not set, so the start screen shows no " + button +
                             " button");
        }
    }
    // A pass needs a score above the mark, so the accepted range is 0 to TotalScores - 1. With a
    // total of 100, a mark of 99 can still be beaten by a full score, 100 cannot, and -1 is beaten
    // even by a score of 0.
    if (s.PassScores < 0) {
        context.add(kConfigFile, at("PassScores"),
                    "PassScores: below 0, so every attempt would pass");
    } else if (s.PassScores >= s.TotalScores) {
        context.add(kConfigFile, at("PassScores"),
                    "PassScores: not below TotalScores (" + std::to_string(s.TotalScores) +
                        "), so no attempt could pass (a pass needs a score above the mark)");
    }
    checkDomains(context);
    for (const char* field : {"BrandName", "ExamName"}) {
        const std::string& value =
            std::string_view(field) == "BrandName" ? s.BrandName : s.ExamName;
        if (auto problem = pathComponentProblem(value)) {
            context.add(kConfigFile, at(field),
                        std::string(field) + ": " + *problem +
                            "; it names the data folder of saved attempts");
        }
    }
}

namespace {

// "3, 20 to 24, 40": runs of consecutive numbers.
std::string runsOf(const std::vector<std::int32_t>& numbers) {
    std::string text;
    // Expects ascending numbers without duplicates. For 3, 20, 21, 22 the second round starts at k
    // = 1, moves end to 3, writes "20 to 22" and goes on at k = 4, which ends the loop. A run of
    // two is written as "5 to 6".
    for (std::size_t k = 0; k < numbers.size();) {
        std::size_t end = k;
        while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1) {
            ++end;
        }
        text += (text.empty() ? "" : ", ") + std::to_string(numbers[k]);
        if (end > k) {
            text += " to " + std::to_string(numbers[end]);
        }
        k = end + 1;
    }
    return text;
}

}  // namespace

// The loader refuses ranges that overlap or leave the bank; what it lets pass but a user would
// find odd: two domains of one name, questions in no domain, a domain that the result's row of
// those questions would repeat.
void ContentLint::checkDomains(Context& context) const {
    const SettingsValues& s = context.config.settings;
    // Domains are optional, and without them there is nothing to compare with the bank.
    if (s.Domains.empty()) {
        return;
    }
    const std::size_t line = context.config.lineOfField("Domains");
    std::set<std::string> names;
    std::set<std::string> twice;
    for (const ExamDomain& domain : s.Domains) {
        // The first use of a name enters one set and the second use the other. A third use fails
        // both insertions, so a name borne by three domains is still one problem.
        if (!names.insert(domain.Name).second && twice.insert(domain.Name).second) {
            context.add(kConfigFile, line,
                        "Domains: two domains are named " + inQuotes(domain.Name) +
                            "; the result would show two rows of one name");
        }
    }
    const std::vector<std::int32_t> outside =
        ExamDomainReader::outside(s.Domains, s.TotalQuestionsPro);
    if (outside.empty()) {
        return;
    }
    const bool one = outside.size() == 1;
    // Stays empty when the exam is not drawn by the domains' shares; the warning then goes
    // straight on to what the result shows.
    std::string drawn;
    if (ExamDomainReader::drawsByShare(s.Domains)) {
        drawn = "a mock exam draws " +
                std::to_string(ExamDomainReader::outsideQuota(s.Domains, s.TotalQuestionsPro,
                                                              s.ExamQuestions)) +
                " of its " + std::to_string(s.ExamQuestions) +
                " pages from them (their part of the bank), and ";
    }
    context.warn(kConfigFile, line,
                 std::string("Domains: question") + (one ? " " : "s ") + runsOf(outside) +
                     (one ? " lies" : " lie") + " in no domain; " + drawn +
                     "the result shows them on one row, " + inQuotes(DomainResult::kOtherName));
    // This test stands behind the return above because the names can clash only when the result
    // has a row for the questions in no domain.
    if (names.contains(DomainResult::kOtherName)) {
        context.warn(kConfigFile, line,
                     "Domains: a domain is named " + inQuotes(DomainResult::kOtherName) +
                         ", as is the result's row of the questions in no domain");
    }
}

void ContentLint::checkBank(Context& context) const {
    if (context.config.unusable || !context.config.fileExists) {
        return;  // nothing tells which bank, or how long
    }
    const SettingsValues& settings = context.config.settings;
    const std::string& name = settings.ExamName;
    // Tested before the name becomes part of a path and is looked up in the store.
    if (!platform::ResourceStore::isSafeName(name)) {
        context.add(kConfigFile, context.config.lineOfField("ExamName"),
                    "ExamName " + inQuotes(name) + " cannot name a text resource");
        return;
    }
    // Set before the file is opened, so that the problem of a missing or unreadable bank can
    // already name it.
    context.bankFile = "text/" + name + ".txt";
    const auto path = context.store.find("text", name, ".txt");
    // The path and the text are kept apart so that the message can tell a bank that was not found
    // from one that was found but could not be read.
    const auto text = path ? platform::readWholeFile(*path) : std::nullopt;
    if (!text) {
        context.add(context.bankFile, 0,
                    path ? "cannot be read" : "not found (the bank named by ExamName)");
        return;
    }
    context.lines = splitLines(*text);
    context.parser.emplace(std::span<const std::string>(context.lines));
    checkBankText(context);
    const BankIndex index(context.lines);
    const std::int32_t total = settings.TotalQuestionsPro;
    // The number of questions configured, not the number of blocks found; summary prints it.
    context.report.questions = total;
    for (std::int32_t n = 1; n <= total; ++n) {
        // A run of questions without a block (a bank shorter than TotalQuestionsPro) is one
        // problem, not one per question.
        std::int32_t last = n;
        // Tests a question and its successor, so that last comes to rest on a question that has no
        // block itself. If 5 and 6 are missing and 7 is there, last moves from 5 to 6 and stops,
        // as 7 has a header.
        while (last < total && !index.headerLine(last) && !index.headerLine(last + 1)) {
            ++last;
        }
        // A single missing question leaves last equal to n and goes on to checkBlock, which has
        // its own message for it.
        if (last > n) {
            context.add(context.bankFile, 0,
                        "questions " + std::to_string(n) + " to " + std::to_string(last) +
                            ": no block (TotalQuestionsPro is " + std::to_string(total) + ")");
            // The loop's own increment then moves on to the first question behind the run.
            n = last;
            continue;
        }
        checkBlock(context, index, n);
    }
}

// Line-level checks of the whole bank: line ends, bytes the page cannot show, blocks twice or
// beyond the count, headings that are not where the parser takes them, markers that name
// another question.
void ContentLint::checkBankText(Context& context) const {
    const std::int32_t total = context.config.settings.TotalQuestionsPro;
    std::size_t crLines = 0;
    std::size_t firstCr = 0;
    std::map<std::int64_t, std::size_t> firstHeader;
    // The question whose block the scan is in, or 0 outside any block. It is set by a header and
    // cleared by a heading line that is no header.
    std::int64_t block = 0;
    std::size_t lastHeader = 0;
    // A pass of its own, because the main pass must know at a heading without a number whether
    // another header is still to come.
    for (std::size_t k = 0; k < context.lines.size(); ++k) {
        if (isHeadingLine(context.lines[k]) && headerNumber(context.lines[k])) {
            lastHeader = k;
        }
    }
    for (std::size_t k = 0; k < context.lines.size(); ++k) {
        const std::string& line = context.lines[k];
        const std::size_t lineNo = k + 1;
        // The counter rises inside the condition on every line that ends in CR, while the line
        // number is kept for the first. The whole file then gets one problem with a count instead
        // of one per line.
        if (!line.empty() && line.back() == '\r' && crLines++ == 0) {
            firstCr = lineNo;
        }
        const std::string inBlock =
            block > 0 ? questionPrefix(static_cast<std::int32_t>(block)) : std::string();
        // Called before the branches below leave the loop early, so header lines have their bytes
        // checked too.
        checkBytes(context, line, lineNo, inBlock);
        const bool heading = isHeadingLine(line);
        if (const auto number = headerNumber(line); number && !heading) {
            // The page shows it as text, but the header search takes the first line holding
            // "Question No : N", wherever in the line.
            const std::size_t column = line.find(kHeader) + 1;
            // The column counts bytes from 1, hence the 1 added to the position found.
            context.addAt(context.bankFile, lineNo, column,
                          inBlock + inQuotes(std::string(kHeader) + std::to_string(*number)) +
                              " stands inside a line: the page shows it as text, but a search "
                              "for question " +
                              std::to_string(*number) +
                              " stops at the first line that holds it; write a header at the "
                              "start of its own line, or reword this one");
            // Such a line opens no block: the lines after it still belong to the question the scan
            // was in.
            continue;
        } else if (number) {
            block = *number;
            if (*number > total) {
                context.add(context.bankFile, lineNo,
                            "a block beyond TotalQuestionsPro (" + std::to_string(total) +
                                ") is never shown");
            } else if (const auto [it, first] = firstHeader.emplace(*number, lineNo); !first) {
                // The insertion fails when the number is already there and leaves the stored line
                // as it was, so a third block is also reported against the first. Numbers beyond
                // the total are not entered.
                context.add(context.bankFile, lineNo,
                            "a second block of question " + std::to_string(*number) +
                                " (the first is at line " + std::to_string(it->second) +
                                ") is never shown");
            }
            continue;
        }
        if (heading) {
            // After the last header a heading of this kind is the closing line that checkBlock
            // asks for. Before it, the heading cuts off text that the bank still holds.
            if (block > 0 && k < lastHeader) {
                context.add(context.bankFile, lineNo,
                            inBlock +
                                "this line starts with \"Question No\" but is no header "
                                "(\"Question No : N\"): the explanation ends here, and the "
                                "lines after it up to the next header are never shown");
            }
            // The lines up to the next header belong to no question, so their messages carry no
            // question number and the marker search below is switched off.
            block = 0;
        }
        // "{Q" + digits inside question n's block that does not start with "{Q" + n names
        // another question: the page shows it as text. (The name characters after n may be
        // digits too, as in "{Q11a}" of question 1.)
        const std::string own = "{Q" + std::to_string(block);
        for (auto at = line.find("{Q"); block > 0 && at != std::string::npos;
             at = line.find("{Q", at + 2)) {
            // In the block of question 12, "{Q12a}" is its own and is passed over, while "{Q1b}"
            // and "{Q13a}" differ within the first four characters and are reported as naming
            // questions 1 and 13.
            if (line.compare(at, own.size(), own) == 0) {
                continue;
            }
            std::size_t end = at + 2;
            std::int64_t number = 0;
            // The count includes the two characters "{Q", so at most twelve digits are read and
            // the number stays within 64 bits.
            while (end < line.size() && isDigit(line[end]) && end - at < 14) {
                number = number * 10 + (line[end++] - '0');
            }
            // Without a digit it is ordinary text such as "{Quote}", not a marker.
            if (end == at + 2) {
                continue;
            }
            {
                // A marker with a closing brace is quoted whole. Without one the quotation ends
                // after the digits, so the rest of the line does not end up in the message.
                const std::size_t close = line.find('}', end);
                const std::string marker =
                    line.substr(at, close == std::string::npos ? end - at : close + 1 - at);
                context.add(context.bankFile, lineNo,
                            questionPrefix(static_cast<std::int32_t>(block)) + "the marker " +
                                inQuotes(marker) + " names question " + std::to_string(number) +
                                ", so the page shows it as text");
            }
        }
    }
    if (crLines > 0) {
        context.add(context.bankFile, firstCr,
                    "CR LF line ends (" + std::to_string(crLines) +
                        " lines); the page shows an empty line after each, save with LF only");
    }
}

namespace {

// What a byte that is not UTF-8 most likely was.
std::string guessOf(unsigned byte) {
    if (byte >= 0x91 && byte <= 0x94) {
        return " (a Windows-1252 quote)";
    }
    if (byte == 0x96 || byte == 0x97) {
        return " (a Windows-1252 dash)";
    }
    return "";
}

std::string hexByte(unsigned byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // The two halves of the byte each pick one digit: 0x93 gives 9 and 3. The value must not
    // exceed 0xFF, or the first index would run past the table.
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

}  // namespace

// Bytes the page cannot show as written: a NUL ends the text the page draws there, and a byte
// that is not UTF-8 shows as U+FFFD. The first of each kind on a line, with its byte column.
void ContentLint::checkBytes(Context& context, std::string_view line, std::size_t lineNo,
                             const std::string& inBlock) const {
    std::size_t firstInvalid = 0;
    std::size_t invalid = 0;
    std::size_t firstNul = 0;
    std::size_t nuls = 0;
    for (std::size_t pos = 0; pos < line.size();) {
        // An invalid byte is told by both parts of the result: code point U+FFFD with a length of
        // 1. A U+FFFD that was really written in the bank takes three bytes in UTF-8 and is not
        // counted.
        const Utf8Char ch = decodeUtf8At(line, pos);
        // A second NUL is counted here but fails the comparison, and falls through to the other
        // branch, which its code point 0 does not meet. The first position is therefore kept.
        if (line[pos] == '\0' && nuls++ == 0) {
            firstNul = pos + 1;
        } else if (ch.codePoint == 0xFFFD && ch.length == 1 && invalid++ == 0) {
            firstInvalid = pos + 1;
        }
        // Steps over the whole character, so that the continuation bytes of a valid one are not
        // looked at by themselves.
        pos += ch.length;
    }
    // A count of 3 gives " (and 2 more on the line)", and a count of 1 adds nothing.
    const auto more = [](std::size_t count) {
        return count > 1 ? " (and " + std::to_string(count - 1) + " more on the line)"
                         : std::string();
    };
    if (nuls > 0) {
        context.addAt(context.bankFile, lineNo, firstNul,
                      inBlock + "a NUL byte: the page shows the text only up to here" + more(nuls));
    }
    if (invalid > 0) {
        // Positions are stored from 1, hence the subtraction. The cast matters where char is
        // signed: a byte such as 0x93 would otherwise become a huge unsigned value and index far
        // outside the digit table of hexByte.
        const auto byte = static_cast<unsigned char>(line[firstInvalid - 1]);
        context.addAt(context.bankFile, lineNo, firstInvalid,
                      inBlock + "the byte " + hexByte(byte) + " is not UTF-8" + guessOf(byte) +
                          ": the page shows U+FFFD (\xEF\xBF\xBD) instead" + more(invalid) +
                          "; save the bank as UTF-8");
    }
}

void ContentLint::checkBlock(Context& context, const BankIndex& index, std::int32_t n) const {
    const std::string where = questionPrefix(n);
    const auto header = index.headerLine(n);
    if (!header) {
        context.add(context.bankFile, 0,
                    where + "no block (no line contains " +
                        inQuotes(std::string(kHeader) + std::to_string(n)) + ")");
        return;
    }
    // The index counts lines from 0 and the report from 1. Variables named after a line number
    // below hold the latter, except where 1 is added at the call.
    const std::size_t headerLine = *header + 1;
    // The index searches by containment, so for question 1 it may return the line of question 10.
    // Going on would judge the wrong block.
    if (!holdsOwnHeader(context.lines[*header], n)) {
        context.add(context.bankFile, headerLine,
                    where + "no block of its own; the first matching header is " +
                        inQuotes(context.lines[*header]) + " at line " +
                        std::to_string(headerLine));
        return;
    }
    // Question 1 has no predecessor. A block out of order is reported without returning, because
    // its content can still be checked.
    if (n > 1) {
        const auto previous = index.headerLine(n - 1);
        if (previous && *previous > *header) {
            context.add(context.bankFile, headerLine,
                        where + "its block at line " + std::to_string(headerLine) +
                            " stands before that of question " + std::to_string(n - 1));
        }
    }
    // The next heading bounds the block, but the other two searches run on past it. With a heading
    // at index 20 and the next option at 23, that option belongs to a later question and counts as
    // missing here. When nothing is found at all they return the line count, which the comparisons
    // below catch as well.
    const std::size_t heading = index.nextHeading(*header + 1);
    const std::size_t firstOption = index.nextOptionStart(*header + 1);
    // Starts at the first option, so that the words "Answer : " in the question's own text are not
    // taken for the answer line.
    const std::size_t answerLine = index.nextAnswerLine(firstOption);
    if (firstOption >= heading) {
        context.add(context.bankFile, headerLine, where + "no option line (\"A. \") in its block");
        return;
    }
    if (answerLine >= heading) {
        context.add(context.bankFile, headerLine,
                    where + "no answer line (\"Answer : \") in its block");
        return;
    }
    // Matters for the last block, which has no following header to end it. The remaining checks do
    // not depend on the end of the explanation, so they still run.
    if (index.nextHeading(answerLine + 1) >= index.lineCount()) {
        context.add(context.bankFile, answerLine + 1,
                    where +
                        "its explanation is never closed; the bank must end with a line "
                        "that contains \"Question No\"");
    }
    const std::string bankAnswer = collectAnswers::answerOf(context.lines[answerLine]);
    // The entry of question n sits at index n - 1, so the key needs an entry for each number up to
    // TotalQuestionsPro.
    const std::string& key =
        context.config.settings.QuestionAnswers[static_cast<std::size_t>(n - 1)];
    // A choice question's answer is read in option order, each letter once; a drag answer's
    // order is its meaning.
    const bool drag = context.parser->parse(n, n, key).IsDragQuestion;
    // For a choice question "CA" and "AC" are the same answer and do not count as a mismatch
    // below. For a drag question they place the items differently and must be equal as written.
    const auto read = [drag](const std::string& answer) {
        return drag ? answer : AnswerKeyOrder::ordered(answer);
    };
    // The bank's answer and the key are checked separately, because either can be out of order
    // while both still read alike.
    checkKeyOrder(context, n, bankAnswer, drag, context.bankFile, answerLine + 1,
                  "the answer " + inQuotes(bankAnswer));
    checkKeyOrder(context, n, key, drag, kConfigFile, context.config.lineOfField("QuestionAnswers"),
                  "QuestionAnswers[" + std::to_string(n - 1) + "] " + inQuotes(key));
    // With an empty key there is nothing to compare the answer line with, so the mismatch test
    // below is left out.
    if (bankAnswer.empty()) {
        context.add(context.bankFile, answerLine + 1, where + "its answer line is empty");
    } else if (!key.empty() && read(bankAnswer) != read(key)) {
        context.add(kConfigFile, context.config.lineOfField("QuestionAnswers"),
                    "QuestionAnswers[" + std::to_string(n - 1) + "] is " + inQuotes(key) +
                        ", but the answer line of question " + std::to_string(n) + " gives " +
                        inQuotes(bankAnswer) + " (line " + std::to_string(answerLine + 1) +
                        "; exam-tools answers --write mends the key)");
    }
    // The first option is passed on as an index from 0, from which the line of each later option
    // is counted.
    checkPage(context, n, headerLine, firstOption);
}

// A choice answer the page can only match once its letters are put in option order.
void ContentLint::checkKeyOrder(Context& context, std::int32_t n, const std::string& answer,
                                bool drag, const std::string& file, std::size_t line,
                                const std::string& what) const {
    // "CA" becomes "AC" and earns a warning, since the meaning is clear. "ACA" also becomes "AC",
    // but it names a letter twice and is an error. An answer already in order returns at once.
    const std::string ordered = AnswerKeyOrder::ordered(answer);
    if (drag || ordered == answer) {
        return;
    }
    if (AnswerKeyOrder::repeatsALetter(answer)) {
        context.add(file, line,
                    questionPrefix(n) + what + " names a letter more than once (the app reads " +
                        inQuotes(ordered) + "); name each option once");
    } else {
        context.warn(file, line,
                     questionPrefix(n) + what + " is not in option order; it is read as " +
                         inQuotes(ordered) + ", the only order a user's answer can take");
    }
}

// Parses the block as the question page does and checks what the page would load.
void ContentLint::checkPage(Context& context, std::int32_t n, std::size_t headerLine,
                            std::size_t firstOption) const {
    const std::string& key =
        context.config.settings.QuestionAnswers[static_cast<std::size_t>(n - 1)];
    const ParsedQuestion parsed = context.parser->parse(n, n, key);
    checkImages(context, parsed, n, headerLine);
    // The options of a drag question are items of a layout rather than lettered lines, so the
    // letter checks below do not apply to it.
    if (parsed.IsDragQuestion) {
        ++context.report.dragQuestions;
        checkDragLayouts(context, n);
        return;
    }
    // Options are lettered by their position: a line that says another letter (an option run
    // over two lines, or out of order) or a blank line between options misleads the user.
    for (std::size_t k = 0; k < parsed.CurrentAnswerListbyLine.size(); ++k) {
        const std::string_view option = trimWhiteSpace(parsed.CurrentAnswerListbyLine[k]);
        // The third option has k = 2 and the letter C. The cap at 25 keeps the character within A
        // to Z for longer lists.
        const char letter = static_cast<char>('A' + std::min<std::size_t>(k, 25));
        const std::string label = std::string(1, letter) + ".";
        if (option.empty()) {
            context.add(context.bankFile, firstOption + k + 1,
                        questionPrefix(n) + "option " + label.substr(0, 1) +
                            " is empty (a blank line between the options)");
        } else if (k < 26 && !option.starts_with(label)) {
            context.add(context.bankFile, firstOption + k + 1,
                        questionPrefix(n) + "this line is option " + label.substr(0, 1) +
                            " (options are lettered by position), but it does not start with " +
                            inQuotes(label));
        }
    }
    const std::size_t options = parsed.CurrentAnswerListbyLine.size();
    // With four options D gives 3, which is below 4 and passes, while E gives 4 and does not. One
    // such letter is enough to report the key.
    const bool namesOptions = std::all_of(key.begin(), key.end(), [options](char letter) {
        return letter >= 'A' && static_cast<std::size_t>(letter - 'A') < options;
    });
    if (!key.empty() && !namesOptions) {
        context.add(kConfigFile, context.config.lineOfField("QuestionAnswers"),
                    questionPrefix(n) + "the answer " + inQuotes(key) + " names no option of the " +
                        std::to_string(options) + " the question has");
    }
}

void ContentLint::checkImages(Context& context, const ParsedQuestion& parsed, std::int32_t n,
                              std::size_t headerLine) const {
    std::vector<std::string> questionPieces;
    std::vector<std::string> explanationPieces;
    checkImageExist(parsed.CurrentQuestinData, n, questionPieces);
    checkAnswerImageExist(parsed.CurrentExplanation, n, explanationPieces);
    // The line of a marker: the first line of the block from the header on that holds it.
    const auto lineOf = [&](const std::string& marker) {
        // The header's line number counts from 1, so used as an index it is the line directly
        // below the header.
        for (std::size_t k = headerLine; k < context.lines.size(); ++k) {
            if (context.lines[k].find(marker) != std::string::npos) {
                return k + 1;
            }
        }
        // When no single line holds the marker, the problem is placed at the question's header.
        return headerLine;
    };
    const auto checkMarkers = [&](const std::vector<std::string>& pieces, bool explanation) {
        for (const std::string& piece : pieces) {
            // The lists can also hold pieces that are not markers of this question, and those name
            // no picture.
            if (!isImageMarker(piece, n)) {
                continue;
            }
            const std::string name(explanation ? explanationImageName(piece, n)
                                               : questionImageName(piece, n));
            const std::string use = questionPrefix(n) +
                                    (explanation ? "explanation image " : "question image ") +
                                    inQuotes(name);
            // Tested before the name is joined into a file path by the picture check.
            if (!platform::ResourceStore::isSafeName(name)) {
                context.add(context.bankFile, lineOf(piece),
                            questionPrefix(n) + "the marker " + inQuotes(piece) + " names " +
                                inQuotes(name) + ", which cannot name a picture");
                continue;
            }
            // checkPicture returns nothing, so success is read from the number of problems staying
            // the same. A good picture used in two places counts twice.
            const std::size_t before = context.report.problems.size();
            checkPicture(context, context.bankFile, lineOf(piece), name, use);
            if (context.report.problems.size() == before) {
                ++context.report.images;
            }
        }
    };
    checkMarkers(questionPieces, false);
    checkMarkers(explanationPieces, true);
}

namespace {

// Every row of the picture, as the app would decode it for a texture.
platform::Result<platform::PictureCodec::Size> decodeWhole(const std::filesystem::path& file) {
    const auto bytes = platform::PosixFiles::readWholeFile(file);
    if (!bytes) {
        return platform::Error{"the file cannot be read"};
    }
    // The rows are dropped as they arrive, because the outcome of the decoding is all that is
    // asked for.
    return platform::PictureCodec::decode(*bytes, 64,
                                          static_cast<int>(platform::PictureHeader::kMaxSide),
                                          [](int, int, const std::uint32_t*) { return true; });
}

}  // namespace

// A picture the app will load: it must exist and decode.
void ContentLint::checkPicture(Context& context, const std::string& file, std::size_t line,
                               const std::string& name, const std::string& use) const {
    auto it = context.pictures.find(name);
    if (it == context.pictures.end()) {
        // The texts begin with their own space or colon, as they are put directly behind the words
        // that describe the use.
        std::optional<std::string> problem;
        const auto path = context.store.picturePath(name);
        // The tests build on one another, from finding the file over its header to decoding all of
        // it. The first one that fails gives the message and the costlier ones after it are not
        // run.
        if (!path) {
            problem = " not found (images/" + name + ".png or .jpg)";
        } else if (const auto size = platform::PictureHeader::checked(*path); !size) {
            problem = ": the app does not show it: " + size.error().message;
        } else if (context.backend && !context.backend->loadPicture(*path)) {
            problem = ": " + path->lexically_relative(contentDir_).generic_string() +
                      " does not decode as a picture (truncated or not a PNG or JPEG)";
        } else if (const auto decoded = decodeWhole(*path); !decoded || decoded->damaged) {
            problem = ": " + path->lexically_relative(contentDir_).generic_string() +
                      (decoded ? " is cut short or damaged (its decoder warned)"
                               : " does not decode: " + decoded.error().message);
        }
        // The verdict is stored without the place of use. A missing picture that three questions
        // name is looked for once but reported three times, each time at its own line.
        it = context.pictures.emplace(name, problem).first;
    }
    if (it->second) {
        context.add(file, line, use + *it->second);
    }
}

void ContentLint::checkDragLayouts(Context& context, std::int32_t n) const {
    // Question 7 has the layouts "Prefabs/Q7_DragQuestion" for its fields and
    // "Prefabs/Q7_DragAnswers" for its items.
    const std::string base = "Prefabs/Q" + std::to_string(n);
    const std::string& key =
        context.config.settings.QuestionAnswers[static_cast<std::size_t>(n - 1)];
    // The elements of a drag layout as the app builds it, or none when it is missing or does
    // not build (the layout check reports that).
    const auto load = [&](const std::string& name,
                          std::string_view rootTag) -> std::optional<std::vector<ElementInfo>> {
        const std::string file = "layouts/" + name + ".json";
        const auto text = context.store.layout(name);
        if (!text) {
            context.add(file, 0, "missing (layout of drag question " + std::to_string(n) + ")");
            return std::nullopt;
        }
        auto root = platform::LayoutBuild::buildAll(file, *text, {&registry_, nullptr});
        if (!root) {
            return std::nullopt;
        }
        std::vector<ElementInfo> elements;
        collectElements(**root, *text, "", elements);
        // The list holds at least the root, which collectElements puts first, so front() is valid.
        // A wrong tag does not keep the elements from being checked.
        if (elements.front().tag != rootTag) {
            context.add(file, 0,
                        "the root element must be tagged " + inQuotes(rootTag) +
                            ", so that the next page removes it");
        }
        return elements;
    };
    const auto fields = load(base + "_DragQuestion", "DragQuestion");
    // Both layouts are loaded before either is judged, so a missing field layout does not hide a
    // missing item layout.
    const auto items = load(base + "_DragAnswers", "DragAnswers");

    std::string placed = key;
    // The colons separate groups and are no items: "AB:C" places the three items A, B and C.
    std::erase(placed, ':');
    const std::string needs = "the answer " + inQuotes(key) + " of question " + std::to_string(n);
    if (fields) {
        const std::string file = "layouts/" + base + "_DragQuestion.json";
        std::vector<std::size_t> numbers;
        for (const ElementInfo& element : *fields) {
            const auto number = fieldNumber(element.name);
            const bool tagged = element.tag == kFieldTag;
            if (!number) {
                // An element with neither the tag nor the name prefix is no field at all and
                // passes without a word. One that has either of them is meant as a field and needs
                // a number.
                if (tagged || element.name.starts_with(kFieldPrefix)) {
                    context.add(file, element.line,
                                "the element " + inQuotes(element.name) +
                                    " is not named \"Field (\" + number + \")\"");
                }
                continue;
            }
            if (!tagged) {
                context.add(file, element.line,
                            inQuotes(element.name) + " is not tagged \"DragField\"");
            }
            if (element.hasChildren) {
                context.add(file, element.line,
                            inQuotes(element.name) + " holds child elements; a field starts empty");
            }
            // A field that lacks its tag or holds children is still counted, so that one mistake
            // is not reported a second time as a gap in the numbering.
            numbers.push_back(*number);
        }
        const std::size_t fieldCount = checkFieldNumbers(context, file, numbers);
        // A grouped answer leaves the fields after its last group unread; any other answer is
        // compared with one item per field.
        const bool grouped = placed.size() != key.size();
        // "ABC" needs exactly three fields. "AB:C" is grouped and also needs three, but a layout
        // with four is accepted. A count of 0 was already reported by checkFieldNumbers.
        if (!key.empty() && fieldCount > 0 &&
            (grouped ? placed.size() > fieldCount : placed.size() != fieldCount)) {
            context.add(file, 0,
                        needs + " needs " + std::to_string(placed.size()) +
                            " fields, the layout has " + std::to_string(fieldCount));
        }
    }
    if (items) {
        // A set, so that an item the answer uses several times is reported once.
        std::set<char> missing;
        for (char c : placed) {
            const bool found = std::any_of(items->begin(), items->end(), [c](const ElementInfo& e) {
                return e.name.size() == 1 && e.name.front() == c;
            });
            if (!found) {
                missing.insert(c);
            }
        }
        for (char c : missing) {
            context.add(
                "layouts/" + base + "_DragAnswers.json", 0,
                "no item named " + inQuotes(std::string(1, c)) + ", which " + needs + " needs");
        }
    }
}

// Checks the numbers of a drag question's fields; returns the number of fields the capture
// reads, "Field (0)" up to the highest number found (0 when there is none).
std::size_t ContentLint::checkFieldNumbers(Context& context, const std::string& file,
                                           std::vector<std::size_t> numbers) {
    if (numbers.empty()) {
        context.add(file, 0, "no drag fields (\"Field (0)\", ... tagged \"DragField\")");
        return 0;
    }
    // The steps below depend on this order: duplicates have to stand side by side, and the search
    // for gaps walks upwards.
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::size_t> twice;
    for (std::size_t k = 1; k < numbers.size(); ++k) {
        // Three equal numbers meet the first half of the test twice; the second half keeps the
        // number from being listed again.
        if (numbers[k] == numbers[k - 1] && (twice.empty() || twice.back() != numbers[k])) {
            twice.push_back(numbers[k]);
        }
    }
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::vector<std::size_t> missing;
    // Follows the numbers with k while i counts without gaps. For 0, 1, 3 the value 2 finds 3 at k
    // = 2 and is noted as missing. k reaches the end of the list just as i reaches the highest
    // number, so it is not read beyond the end.
    for (std::size_t i = 0, k = 0; i <= numbers.back(); ++i) {
        if (numbers[k] == i) {
            ++k;
        } else {
            missing.push_back(i);
        }
    }
    if (!twice.empty()) {
        context.add(file, 0, "more than one element named " + fieldList(twice));
    }
    if (!missing.empty()) {
        context.add(file, 0,
                    "the fields are not numbered from \"Field (0)\" without gaps: no " +
                        fieldList(missing));
    }
    // Gaps are included: 0, 1, 3 gives 4, the number of fields up to the highest one.
    return numbers.back() + 1;
}

void ContentLint::checkLayouts(Context& context) const {
    LayoutLint::Result layouts = LayoutLint(contentDir_, registry_).run();
    context.report.jsonFiles = layouts.files;
    for (LintProblem& problem : layouts.problems) {
        context.report.problems.push_back(std::move(problem));
    }
    // The layout check collects the pictures it meets, and they are judged here so that they share
    // the cache with those of the bank. They are reported for the file as a whole, without a line.
    for (const LayoutLint::PictureUse& use : layouts.pictures) {
        checkPicture(context, use.file, 0, use.picture, "the picture " + inQuotes(use.picture));
    }
}

void ContentLint::checkHouseAdverts(Context& context) const {
    const std::string file(platform::HouseAdCatalog::filePath);
    const std::filesystem::path path = contentDir_ / file;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return;  // the app then serves no house adverts
    }
    const auto text = platform::readWholeFile(path);
    if (!text) {
        context.add(file, 0, "cannot be read");
        return;
    }
    auto catalog = platform::HouseAdCatalog::parse(*text);
    if (!catalog) {
        // A catalogue that does not parse leaves no advert to look at, so this one problem stands
        // for the whole file.
        context.add(file, 0, catalog.error().message + "; the app would show no house advert");
        return;
    }
    for (std::size_t i = 0; i < catalog->size(); ++i) {
        const std::string& picture = catalog->advert(i).picture;
        // An advert may go without a picture, so an empty name is not looked up.
        if (!picture.empty()) {
            checkPicture(context, file, 0, picture,
                         "adverts[" + std::to_string(i) + "].picture " + inQuotes(picture));
        }
    }
}

std::string ContentLint::format(const LintProblem& problem, const std::filesystem::path& dir) {
    // Without a folder the path stays relative to the content folder. Otherwise it is joined and
    // tidied, so that "./pkg" and "text/Bank.txt" become "pkg/text/Bank.txt".
    const std::string file =
        dir.empty() ? problem.file : (dir / problem.file).lexically_normal().generic_string();
    std::string where = problem.line > 0 ? file + ":" + std::to_string(problem.line) : file;
    // A column means nothing without its line, so both must be set. A full entry reads
    // "text/Bank.txt:12:5: warning: " followed by the problem.
    if (problem.line > 0 && problem.column > 0) {
        where += ":" + std::to_string(problem.column);
    }
    return where + (problem.warning ? ": warning: " : ": ") + problem.problem;
}

// Warnings are left out, so a report can hold problems and still have no errors.
std::size_t LintReport::errors() const {
    return static_cast<std::size_t>(std::count_if(problems.begin(), problems.end(),
                                                  [](const LintProblem& p) { return !p.warning; }));
}

// The text says "ok" without looking at errors(), so it fits a report that has none. Warnings are
// mentioned at the end when there are any.
std::string ContentLint::summary(const LintReport& report) {
    const std::size_t warnings = report.warnings();
    return "lint: ok: " + std::to_string(report.questions) + " questions, " +
           std::to_string(report.images) + " images, " + std::to_string(report.dragQuestions) +
           " drag questions, " + std::to_string(report.jsonFiles) + " screen and layout files" +
           (warnings == 0
                ? ""
                : ", " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings"));
}

}  // namespace exam
