/*
 * Reads attempt files for the command line, either printing one decoded record as JSON or checking
 * records for damage and for drift from the bank. A file is read whole under a size bound,
 * decoded, and checked before anything uses its values as indexes. The functions that take streams
 * print one line per problem and return an exit code. The CLI callbacks choose between the folder
 * and the single-file check and turn a nonzero code into an exception that ends the program.
 * Settings come from an optional content folder; without one the comparisons with the bank are
 * left out.
 */
#include "tools/AttemptCommands.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "attempt/AttemptFile.h"
#include "attempt/AttemptName.h"
#include "attempt/AttemptReader.h"
#include "attempt/AttemptState.h"
#include "attempt/KeyChange.h"
#include "attempt/PageFingerprints.h"
#include "bank/AnswerKeyOrder.h"
#include "bank/QuestionFingerprint.h"
#include "bank/QuestionParser.h"
#include "config/ExamConfigLoader.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/ResourceStore.h"
#include "tools/BankInput.h"

namespace exam {
namespace {

// Shared by a bad file, an unreadable folder and settings that do not load.
constexpr int kBadInput = 1;
// "attempt show" reads any one file it is given, up to this.
constexpr std::size_t kShowLimit = 256U << 20;

// A file larger than maxBytes is refused without reading it.
platform::Result<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                          std::size_t maxBytes) {
    // With an error_code the filesystem calls report failure by value instead of throwing. A
    // folder is refused here too, with the same message as a path that does not exist.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return platform::Error{file.string() + ": no such file"};
    }
    // A failed size query returns the largest uintmax_t, so ec has to be tested first, or the
    // failure would be reported as an oversized file. In that case the open below decides.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > maxBytes) {
        return platform::Error{file.string() + ": " + std::to_string(size) +
                               " bytes, more than the " + std::to_string(maxBytes) +
                               " an attempt file of the bank may hold"};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return platform::Error{file.string() + ": cannot open"};
    }
    // The buffer iterators take the bytes unformatted, white space included. The extra parentheses
    // round the first argument keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        return platform::Error{file.string() + ": cannot read"};
    }
    return bytes;
}

// The float's shortest decimal form, so that 0.1f prints as 0.1 and not as its double widening.
double shortestDouble(float value) {
    // Without a precision, to_chars writes the fewest digits that still read back as the same
    // float, and 32 characters hold any of them. Parsing that text as a double gives the double
    // nearest to 0.1, where a plain widening would give 0.10000000149011612.
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double widened = value;
    std::from_chars(text, written.ptr, widened);
    return widened;
}

// Without a content folder the bank questions are not checked, and the size bound is that of
// the built-in bank.
platform::Status checkFile(const std::filesystem::path& file,
                           std::optional<std::int32_t> totalQuestions) {
    const std::int32_t bankForSize = totalQuestions.value_or(SettingsValues{}.TotalQuestionsPro);
    auto bytes = readWholeFile(file, AttemptReader::maxFileBytes(bankForSize));
    if (!bytes) {
        return bytes.error();
    }
    auto record = AttemptFile::decode(*bytes);
    if (!record) {
        return record.error();
    }
    // Without a bank size the limit is the largest int32, which no question number can exceed.
    return AttemptState::checkRecord(
        *record, totalQuestions.value_or(std::numeric_limits<std::int32_t>::max()));
}

// Error messages and stored answers may hold line breaks; replacing them keeps the promise of one
// output line per file or page.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Filled by the CLI parser and read later by the callback, so it has to live on the heap, shared
// with that callback.
struct CheckOptions {
    std::string dir;
    std::string content;
    bool json = false;
};

// An empty path means no content folder was named and gives nullopt. A folder that does not load
// throws instead, so callers never mistake a broken configuration for an absent one.
std::optional<SettingsValues> settingsOf(const std::string& content) {
    if (content.empty()) {
        return std::nullopt;
    }
    auto settings = ExamConfigLoader::loadContent(content);
    if (!settings) {
        std::cerr << "exam-tools: " << oneLine(settings.error().message) << std::endl;
        throw CLI::RuntimeError(kBadInput);
    }
    // The key as the app reads it, so that a reordered entry is no change.
    AnswerKeyOrder::applyTo(platform::ResourceStore(content), *settings);
    return std::move(*settings);
}

std::optional<std::int32_t> bankSizeOf(const std::string& content) {
    if (auto settings = settingsOf(content)) {
        return settings->TotalQuestionsPro;
    }
    return std::nullopt;
}

// One file that cannot be checked (out of memory, for one) is reported, and the next is checked.
platform::Status checkGuarded(const std::filesystem::path& file,
                              std::optional<std::int32_t> totalQuestions) {
    try {
        return checkFile(file, totalQuestions);
    } catch (const std::exception& e) {
        return platform::Error{std::string("cannot be checked: ") + e.what()};
    }
}

// Zero returns normally, so a successful command leaves the ending of the program to the caller.
void exitOnFailure(int code) {
    if (code != 0) {
        throw CLI::RuntimeError(code);
    }
}

}  // namespace

// The ordered JSON type keeps the members in the order they are assigned here; the plain type
// would sort them by name. Moving a line therefore changes the output.
std::string attemptJson(const ExamData& record) {
    nlohmann::ordered_json json;
    json["currentQuestion"] = record.currentQuestion;
    json["UserAnswers"] = record.UserAnswers;
    json["markQuestions"] = record.markQuestions;
    json["selectQuestions"] = record.selectQuestions;
    json["selectAnswers"] = record.selectAnswers;
    json["IsEvaluated"] = record.IsEvaluated;
    json["leftTime"] = shortestDouble(record.leftTime);
    // Bytes that are not valid UTF-8 are written as the replacement character. The default handler
    // would throw, and a damaged file could then not be looked at.
    return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Only decodes and does not run the record checks, so a record that "attempt check" would refuse
// can still be printed.
int showAttempt(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    auto bytes = readWholeFile(file, kShowLimit);
    if (!bytes) {
        err << "exam-tools: " << oneLine(bytes.error().message) << "\n";
        return kBadInput;
    }
    auto record = AttemptFile::decode(*bytes);
    if (!record) {
        err << "exam-tools: " << file.string() << ": " << oneLine(record.error().message) << "\n";
        return kBadInput;
    }
    out << attemptJson(*record) << "\n";
    return 0;
}

int checkAttempts(const std::filesystem::path& dir, std::optional<std::int32_t> totalQuestions,
                  std::ostream& out, std::ostream& err, bool json) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        err << "exam-tools: data folder not found: " << dir.string() << "\n";
        return kBadInput;
    }
    auto names = platform::DataDirectory(dir).list();
    if (!names) {
        err << "exam-tools: " << oneLine(names.error().message) << "\n";
        return kBadInput;
    }
    // Order is by bytes, so a name ending in 10 comes before the same name ending in 2.
    std::sort(names->begin(), names->end());
    int code = 0;
    nlohmann::json results = nlohmann::json::array();
    for (const std::string& name : *names) {
        // Other files in the folder are passed over without counting as bad. A folder with no
        // attempt files gives 0.
        if (!AttemptName::kindOf(name)) {
            continue;
        }
        platform::Status status = checkGuarded(dir / name, totalQuestions);
        const std::string problem = status ? std::string() : oneLine(status.message());
        if (json) {
            results.push_back({{"file", name}, {"ok", status.ok()}, {"problem", problem}});
        } else {
            out << name << ": " << (status ? std::string("ok") : problem) << "\n";
        }
        // Once set, the failure code stays, whatever the later files give.
        code = status ? code : kBadInput;
    }
    // Printed once after the loop, also when nothing matched, so the output is valid JSON, "[]" at
    // the least.
    if (json) {
        out << results.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    }
    return code;
}

int checkAttemptFile(const std::filesystem::path& file,
                     const std::optional<SettingsValues>& content, std::ostream& out,
                     std::ostream& err, const std::vector<std::string>* bank) {
    const std::int32_t bankForSize =
        content ? content->TotalQuestionsPro : SettingsValues{}.TotalQuestionsPro;
    auto bytes = readWholeFile(file, AttemptReader::maxFileBytes(bankForSize));
    if (!bytes) {
        err << "exam-tools: " << oneLine(bytes.error().message) << "\n";
        return kBadInput;
    }
    const std::string name = file.filename().string();
    auto record = AttemptFile::decode(*bytes);
    platform::Status status = record ? platform::Status::success() : record.error();
    if (record) {
        // Has to pass before the comparisons below, which use the record's question numbers and
        // pages as indexes.
        status =
            AttemptState::checkRecord(*record, content ? content->TotalQuestionsPro
                                                       : std::numeric_limits<std::int32_t>::max());
    }
    out << name << ": " << (status ? std::string("ok") : oneLine(status.message())) << "\n";
    if (!status) {
        return kBadInput;
    }
    if (content) {
        for (std::size_t i : KeyChange::changedPages(record->selectQuestions, record->selectAnswers,
                                                     content->QuestionAnswers)) {
            const std::int32_t q = record->selectQuestions[i];
            // Pages and bank questions are counted from 1, indexes from 0: index 4 holding
            // question 37 prints as page 5 and takes its current answer from index 36.
            out << "page " << i + 1 << " (bank question " << q << "): answer was "
                << oneLine(record->selectAnswers[i]) << ", now "
                << content->QuestionAnswers[static_cast<std::size_t>(q - 1)] << "\n";
        }
    }
    if (bank != nullptr) {
        const QuestionParser parser(*bank);
        const platform::DataDirectory folder(file.parent_path());
        const auto pages = PageFingerprints::readFor(folder, name, record->selectQuestions);
        // When no fingerprints could be had for this attempt the loop does not run, and nothing is
        // printed about its pages.
        for (std::size_t i = 0; pages && i < pages->size(); ++i) {
            const std::int32_t q = record->selectQuestions[i];
            // An unanswered page is skipped, as there is no answer that could belong to another
            // question.
            if (!record->UserAnswers[i].empty() &&
                (*pages)[i].fingerprint != QuestionFingerprint::of(parser, q)) {
                out << "page " << i + 1 << " (bank question " << q
                    << "): answered on another question, not shown\n";
            }
        }
    }
    // Changed answers and replaced questions are only reported. They do not make the file bad, so
    // the code stays 0.
    return 0;
}

void addAttemptCommands(CLI::App& app) {
    CLI::App* attempt = app.add_subcommand("attempt", "Inspect attempt files");
    attempt->require_subcommand(1);

    // The parser writes into this string after this function has returned; the copy of the pointer
    // in the callback keeps it alive until then.
    auto file = std::make_shared<std::string>();
    CLI::App* show = attempt->add_subcommand("show", "Print an attempt file's members as JSON");
    show->add_option("FILE", *file, "The attempt file")->required();
    show->callback([file] { exitOnFailure(showAttempt(*file, std::cout, std::cerr)); });

    auto options = std::make_shared<CheckOptions>();
    CLI::App* check = attempt->add_subcommand(
        "check", "Check every attempt file of a data folder, one line per file");
    check
        ->add_option("DIR", options->dir,
                     "The data folder, or one attempt file (then with --content: the pages "
                     "whose answer changed)")
        ->required();
    check->add_option("--content", options->content,
                      "Content folder whose exam.json gives the number of bank questions");
    check->add_flag("--json", options->json, "Print the results as a JSON array");
    check->callback([options] {
        std::error_code ec;
        // Anything that is not a regular file goes on to the folder check, which also reports a
        // path that does not exist.
        if (std::filesystem::is_regular_file(options->dir, ec)) {
            const auto settings = settingsOf(options->content);
            // Declared outside the branch because the check below receives a pointer into it.
            std::optional<std::vector<std::string>> bank;
            if (settings) {
                if (auto lines = loadBankResource(platform::ResourceStore(options->content),
                                                  settings->ExamName)) {
                    bank = std::move(*lines);
                } else {
                    // Bank questions that do not load cost only the page comparison. The file
                    // check and the key comparison still run, and the exit code is not affected.
                    std::cerr << "exam-tools: note: " << oneLine(lines.error().message)
                              << ": pages not compared with the bank's questions\n";
                }
            }
            exitOnFailure(checkAttemptFile(options->dir, settings, std::cout, std::cerr,
                                           bank ? &*bank : nullptr));
            return;
        }
        auto bankSize = bankSizeOf(options->content);
        exitOnFailure(checkAttempts(options->dir, bankSize, std::cout, std::cerr, options->json));
    });
}

}  // namespace exam
