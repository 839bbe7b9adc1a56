#include "tools/ContentLint.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "bank/BankCoverage.h"
#include "bank/BankHeaderIndex.h"
#include "bank/BankText.h"
#include "bank/PieceList.h"
#include "bank/QuestionParser.h"
#include "config/ExamConfigLoader.h"
#include "platform/io/PictureHeader.h"
#include "platform/io/ResourceStore.h"
#include "tools/BankIndex.h"
#include "tools/PictureVariantLint.h"
#include "tools/collectAnswers.h"

namespace exam {

using nlohmann::json;

namespace {

constexpr std::string_view kHeader = "Question No : ";
constexpr std::string_view kFieldPrefix = "Field (";
constexpr std::string_view kFieldTag = "DragField";
// The layout loader refuses deeper trees; the walk stops there too.
constexpr int kMaxElementDepth = 64;

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

std::string questionPrefix(std::int32_t n) {
    return "question " + std::to_string(n) + ": ";
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// True when the line holds the header of question n itself, not only of 10n, 10n + 1, ...
bool holdsOwnHeader(std::string_view line, std::int32_t n) {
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

std::optional<std::filesystem::path> findPicture(const platform::ResourceStore& store,
                                                 std::string_view name) {
    if (auto png = store.find("images", name, ".png")) {
        return png;
    }
    return store.find("images", name, ".jpg");
}

// The loader's messages start with the path it was given; the lint names the file itself.
std::string withoutPathPrefix(const std::string& message, const std::filesystem::path& file) {
    const std::string prefix = file.string() + ": ";
    return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
}

// The number of a field name "Field (" + i + ")", with i written without leading zeros.
std::optional<std::size_t> fieldNumber(std::string_view name) {
    if (!name.starts_with(kFieldPrefix) || !name.ends_with(")")) {
        return std::nullopt;
    }
    const std::string_view digits =
        name.substr(kFieldPrefix.size(), name.size() - kFieldPrefix.size() - 1);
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

struct ElementInfo {
    std::string name;
    std::string tag;
    bool hasChildren = false;
};

std::string stringMember(const json& element, const char* key) {
    const auto it = element.find(key);
    return it != element.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void collectElements(const json& element, int depth, std::vector<ElementInfo>& out) {
    if (!element.is_object() || depth > kMaxElementDepth) {
        return;
    }
    const auto children = element.find("children");
    const bool hasChildren =
        children != element.end() && children->is_array() && !children->empty();
    out.push_back({stringMember(element, "name"), stringMember(element, "tag"), hasChildren});
    if (hasChildren) {
        for (const json& child : *children) {
            collectElements(child, depth + 1, out);
        }
    }
}

std::optional<json> parseJsonFile(const std::filesystem::path& file, std::string* error) {
    const auto text = platform::readWholeFile(file);
    if (!text) {
        *error = "cannot be read";
        return std::nullopt;
    }
    try {
        return json::parse(*text);
    } catch (const json::parse_error& e) {
        *error = std::string("malformed JSON: ") + e.what();
        return std::nullopt;
    }
}

std::string fieldList(const std::vector<std::size_t>& numbers) {
    std::string list;
    for (std::size_t i : numbers) {
        list += (list.empty() ? "" : ", ") + std::string(kFieldPrefix) + std::to_string(i) + ")";
    }
    return list;
}

void add(std::vector<LintProblem>& problems, std::string file, std::string problem) {
    problems.push_back({std::move(file), std::move(problem)});
}

// The elements of a drag layout, in tree order, or none when it is missing or does not parse
// (the walk over layouts/ reports that).
std::optional<std::vector<ElementInfo>> loadDragLayout(const platform::ResourceStore& store,
                                                       std::int32_t n, const std::string& name,
                                                       std::string_view rootTag,
                                                       std::vector<LintProblem>& problems) {
    const std::string file = "layouts/" + name + ".json";
    const auto path = store.find("layouts", name, ".json");
    if (!path) {
        add(problems, file, "missing (layout of drag question " + std::to_string(n) + ")");
        return std::nullopt;
    }
    std::string error;
    const auto root = parseJsonFile(*path, &error);
    if (!root) {
        return std::nullopt;
    }
    std::vector<ElementInfo> elements;
    collectElements(*root, 1, elements);
    if (elements.empty() || elements.front().tag != rootTag) {
        add(problems, file,
            "the root element must be tagged " + inQuotes(rootTag) +
                ", so that the next page removes it");
    }
    return elements;
}

// Checks the field names of a drag question layout; returns the number of fields the capture
// reads, "Field (0)" up to the highest number found (0 when there is none).
std::size_t checkFields(const std::string& file, const std::vector<ElementInfo>& elements,
                        std::vector<LintProblem>& problems) {
    std::vector<std::size_t> numbers;
    for (const ElementInfo& element : elements) {
        const auto number = fieldNumber(element.name);
        const bool tagged = element.tag == kFieldTag;
        if (!number) {
            if (tagged || element.name.starts_with(kFieldPrefix)) {
                add(problems, file,
                    "the element " + inQuotes(element.name) +
                        " is not named \"Field (\" + number + \")\"");
            }
            continue;
        }
        if (!tagged) {
            add(problems, file, inQuotes(element.name) + " is not tagged \"DragField\"");
        }
        if (element.hasChildren) {
            add(problems, file,
                inQuotes(element.name) + " holds child elements; a field starts empty");
        }
        numbers.push_back(*number);
    }
    if (numbers.empty()) {
        add(problems, file, "no drag fields (\"Field (0)\", ... tagged \"DragField\")");
        return 0;
    }
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::size_t> twice;
    for (std::size_t k = 1; k < numbers.size(); ++k) {
        if (numbers[k] == numbers[k - 1] && (twice.empty() || twice.back() != numbers[k])) {
            twice.push_back(numbers[k]);
        }
    }
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::vector<std::size_t> missing;
    for (std::size_t i = 0, k = 0; i <= numbers.back(); ++i) {
        if (numbers[k] == i) {
            ++k;
        } else {
            missing.push_back(i);
        }
    }
    if (!twice.empty()) {
        add(problems, file, "more than one element named " + fieldList(twice));
    }
    if (!missing.empty()) {
        add(problems, file,
            "the fields are not numbered from \"Field (0)\" without gaps: no " +
                fieldList(missing));
    }
    return numbers.back() + 1;
}

// A picture the app would refuse to decode for its size (PictureHeader) is reported once.
void checkPictureSize(const platform::ResourceStore& store, const std::filesystem::path& picture,
                      std::vector<LintProblem>& problems) {
    const std::string file = picture.lexically_relative(store.contentDir()).generic_string();
    const bool seen = std::any_of(problems.begin(), problems.end(),
                                  [&file](const LintProblem& p) { return p.file == file; });
    if (const auto size = platform::PictureHeader::checked(picture); !size && !seen) {
        add(problems, file, "the app does not show it: " + size.error().message);
    }
}

// One line for the whole shortfall, besides the line of each question without a block.
void checkBlocksCoverTotal(const std::vector<std::string>& lines, std::int32_t total,
                           std::vector<LintProblem>& problems) {
    const BankHeaderIndex index(lines);
    if (const std::string shortfall = BankCoverage::shortfall(index, total); !shortfall.empty()) {
        add(problems, std::string(ExamConfigLoader::kFileName), shortfall);
    }
}

}  // namespace

struct ContentLint::Context {
    explicit Context(const std::filesystem::path& dir) : store(dir) {}

    void add(std::string file, std::string problem) {
        report.problems.push_back({std::move(file), std::move(problem)});
    }

    platform::ResourceStore store;
    SettingsValues settings;
    std::string bankFile;
    std::vector<std::string> lines;
    std::optional<QuestionParser> parser;
    LintReport report;
};

ContentLint::ContentLint(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

LintReport ContentLint::run() const {
    Context context(contentDir_);
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir_, ec)) {
        context.add(contentDir_.string(), "content folder not found");
        return context.report;
    }
    const std::filesystem::path configFile = contentDir_ / std::string(ExamConfigLoader::kFileName);
    const std::string configName(ExamConfigLoader::kFileName);
    if (!std::filesystem::is_regular_file(configFile, ec)) {
        context.add(configName, "missing; an exam package must configure its exam");
    } else if (auto settings = ExamConfigLoader::loadFile(configFile); !settings) {
        context.add(configName, withoutPathPrefix(settings.error().message, configFile));
    } else {
        context.settings = std::move(settings).value();
        checkBank(context);
    }
    checkJsonFiles(context, "screens");
    checkJsonFiles(context, "layouts");
    for (LintProblem& problem : PictureVariantLint::check(contentDir_)) {
        context.report.problems.push_back(std::move(problem));
    }
    return context.report;
}

void ContentLint::checkBank(Context& context) const {
    const std::string& name = context.settings.ExamName;
    if (!platform::ResourceStore::isSafeName(name)) {
        context.add(std::string(ExamConfigLoader::kFileName),
                    "ExamName " + inQuotes(name) + " cannot name a text resource");
        return;
    }
    context.bankFile = "text/" + name + ".txt";
    const auto path = context.store.find("text", name, ".txt");
    const auto text = path ? platform::readWholeFile(*path) : std::nullopt;
    if (!text) {
        context.add(context.bankFile,
                    path ? "cannot be read" : "not found (the bank named by ExamName)");
        return;
    }
    context.lines = splitLines(*text);
    context.parser.emplace(std::span<const std::string>(context.lines));
    const BankIndex index(context.lines);
    const std::int32_t total = context.settings.TotalQuestionsPro;
    context.report.questions = total;
    for (std::int32_t n = 1; n <= total; ++n) {
        checkBlock(context, index, n);
    }
    checkBlocksCoverTotal(context.lines, total, context.report.problems);
    for (std::size_t k = 0; k < context.lines.size(); ++k) {
        const std::string& line = context.lines[k];
        const auto at = line.find(kHeader);
        if (at == std::string::npos) {
            continue;
        }
        std::size_t end = at + kHeader.size();
        std::int64_t number = 0;
        for (; end < line.size() && isDigit(line[end]) && number <= total; ++end) {
            number = number * 10 + (line[end] - '0');
        }
        if (number > total) {
            context.add(context.bankFile, "line " + std::to_string(k + 1) +
                                              ": a block beyond TotalQuestionsPro (" +
                                              std::to_string(total) + ") is never shown");
        }
    }
}

void ContentLint::checkBlock(Context& context, const BankIndex& index, std::int32_t n) const {
    const std::string where = questionPrefix(n);
    const auto header = index.headerLine(n);
    if (!header) {
        context.add(context.bankFile, where + "no block (no line contains " +
                                          inQuotes(std::string(kHeader) + std::to_string(n)) + ")");
        return;
    }
    if (!holdsOwnHeader(context.lines[*header], n)) {
        context.add(context.bankFile, where + "no block of its own; the first matching header is " +
                                          inQuotes(context.lines[*header]) + " at line " +
                                          std::to_string(*header + 1));
        return;
    }
    if (n > 1) {
        const auto previous = index.headerLine(n - 1);
        if (previous && *previous > *header) {
            context.add(context.bankFile,
                        where + "its block at line " + std::to_string(*header + 1) +
                            " stands before that of question " + std::to_string(n - 1));
        }
    }
    const std::size_t heading = index.nextHeading(*header + 1);
    const std::size_t firstOption = index.nextOptionStart(*header + 1);
    const std::size_t answerLine = index.nextAnswerLine(firstOption);
    if (firstOption >= heading) {
        context.add(context.bankFile, where + "no option line (\"A. \") in its block");
        return;
    }
    if (answerLine >= heading) {
        context.add(context.bankFile, where + "no answer line (\"Answer : \") in its block");
        return;
    }
    if (index.nextHeading(answerLine + 1) >= index.lineCount()) {
        context.add(context.bankFile,
                    where +
                        "its explanation is never closed; the bank must end with a line "
                        "that contains \"Question No\"");
    }
    const std::string bankAnswer = collectAnswers::answerOf(context.lines[answerLine]);
    const std::string& key = context.settings.QuestionAnswers[static_cast<std::size_t>(n - 1)];
    if (bankAnswer.empty()) {
        context.add(context.bankFile, where + "its answer line is empty");
    } else if (bankAnswer != key) {
        context.add(std::string(ExamConfigLoader::kFileName),
                    "QuestionAnswers[" + std::to_string(n - 1) + "] is " + inQuotes(key) +
                        ", but the answer line of question " + std::to_string(n) + " gives " +
                        inQuotes(bankAnswer));
    }
    checkPage(context, n);
}

// Parses the block as the question page does and checks what the page would load.
void ContentLint::checkPage(Context& context, std::int32_t n) const {
    const std::string& key = context.settings.QuestionAnswers[static_cast<std::size_t>(n - 1)];
    const ParsedQuestion parsed = context.parser->parse(n, n, key);
    checkImages(context, parsed, n);
    if (parsed.IsDragQuestion) {
        ++context.report.dragQuestions;
        checkDragLayouts(context, n);
        return;
    }
    const std::size_t options = parsed.CurrentAnswerListbyLine.size();
    const bool namesOptions = std::all_of(key.begin(), key.end(), [options](char letter) {
        return letter >= 'A' && static_cast<std::size_t>(letter - 'A') < options;
    });
    if (!namesOptions) {
        context.add(std::string(ExamConfigLoader::kFileName),
                    questionPrefix(n) + "the answer " + inQuotes(key) + " names no option of the " +
                        std::to_string(options) + " the question has");
    }
}

void ContentLint::checkImages(Context& context, const ParsedQuestion& parsed,
                              std::int32_t n) const {
    std::vector<std::string> questionPieces;
    std::vector<std::string> explanationPieces;
    checkImageExist(parsed.CurrentQuestinData, n, questionPieces);
    checkAnswerImageExist(parsed.CurrentExplanation, n, explanationPieces);
    const auto checkMarkers = [&](const std::vector<std::string>& pieces, bool explanation) {
        for (const std::string& piece : pieces) {
            if (!isImageMarker(piece, n)) {
                continue;
            }
            const std::string_view name =
                explanation ? explanationImageName(piece, n) : questionImageName(piece, n);
            const std::string kind = explanation ? "explanation image " : "question image ";
            if (!platform::ResourceStore::isSafeName(name)) {
                context.add(context.bankFile, questionPrefix(n) + "the marker " + inQuotes(piece) +
                                                  " names " + inQuotes(name) +
                                                  ", which cannot name a picture");
            } else if (const auto picture = findPicture(context.store, name)) {
                ++context.report.images;
                checkPictureSize(context.store, *picture, context.report.problems);
            } else {
                context.add(context.bankFile, questionPrefix(n) + kind + inQuotes(name) +
                                                  " not found (images/" + std::string(name) +
                                                  ".png or .jpg)");
            }
        }
    };
    checkMarkers(questionPieces, false);
    checkMarkers(explanationPieces, true);
}

void ContentLint::checkDragLayouts(Context& context, std::int32_t n) const {
    const std::string base = "Prefabs/Q" + std::to_string(n);
    const std::string questionFile = "layouts/" + base + "_DragQuestion.json";
    const std::string answersFile = "layouts/" + base + "_DragAnswers.json";
    auto& problems = context.report.problems;
    const auto fields =
        loadDragLayout(context.store, n, base + "_DragQuestion", "DragQuestion", problems);
    const auto items =
        loadDragLayout(context.store, n, base + "_DragAnswers", "DragAnswers", problems);

    const std::string& key = context.settings.QuestionAnswers[static_cast<std::size_t>(n - 1)];
    std::string placed = key;
    std::erase(placed, ':');
    const std::string needs = "the answer " + inQuotes(key) + " of question " + std::to_string(n);
    if (fields) {
        // A grouped answer leaves the fields after its last group unread; any other answer is
        // compared with one item per field.
        const bool grouped = placed.size() != key.size();
        const std::size_t fieldCount = checkFields(questionFile, *fields, problems);
        if (fieldCount > 0 &&
            (grouped ? placed.size() > fieldCount : placed.size() != fieldCount)) {
            context.add(questionFile, needs + " needs " + std::to_string(placed.size()) +
                                          " fields, the layout has " + std::to_string(fieldCount));
        }
    }
    if (items) {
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
            context.add(answersFile, "no item named " + inQuotes(std::string(1, c)) + ", which " +
                                         needs + " needs");
        }
    }
}

void ContentLint::checkJsonFiles(Context& context, const char* folder) const {
    const std::filesystem::path dir = contentDir_ / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        return;
    }
    std::vector<std::filesystem::path> files;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            files.push_back(it->path());
        }
    }
    if (ec) {
        context.add(folder, "cannot be listed: " + ec.message());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string error;
        const std::string relative = file.lexically_relative(contentDir_).generic_string();
        if (parseJsonFile(file, &error)) {
            ++context.report.jsonFiles;
        } else {
            context.add(relative, error);
        }
    }
}

std::string ContentLint::format(const LintProblem& problem) {
    return "lint: " + problem.file + ": " + problem.problem;
}

std::string ContentLint::summary(const LintReport& report) {
    return "lint: ok: " + std::to_string(report.questions) + " questions, " +
           std::to_string(report.images) + " images, " + std::to_string(report.dragQuestions) +
           " drag questions, " + std::to_string(report.jsonFiles) + " screen and layout files";
}

}  // namespace exam
