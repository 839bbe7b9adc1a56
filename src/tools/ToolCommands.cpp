/*
 * Puts the author tools behind CLI11 subcommands. Each add function makes an options object that
 * its option bindings and its callback share, and CLI11 runs the callback of the chosen command
 * while it parses the command line. The checking, comparing and converting is done by other
 * classes; the code here loads their input, prints their results and picks the exit code. Failures
 * travel as CLI11 exceptions, for the most part through fail(), so a command ends by unwinding and
 * destructors still run.
 */
#include "tools/ToolCommands.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "config/ExamConfigLoader.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Log.h"
#include "platform/io/ResourceStore.h"
#include "tools/AnswerKeyWriter.h"
#include "tools/BankDiff.h"
#include "tools/BankInput.h"
#include "tools/CommandLine.h"
#include "tools/CompareQuestions.h"
#include "tools/ContentLint.h"
#include "tools/LayoutUnits.h"
#include "tools/NewPackage.h"
#include "tools/PackageConfig.h"
#include "tools/RenderLint.h"
#include "tools/SavedPages.h"
#include "tools/collectAnswers.h"
#include "tools/readVCE.h"

namespace exam {
namespace {

constexpr int kInputFailure = 1;
// The same value as kInputFailure, which is why the diff command has to turn a failed load into
// kDiffTrouble before it reaches the caller.
constexpr int kDiffFound = 1;    // diff: the two versions differ
constexpr int kDiffTrouble = 2;  // diff: it could not compare them
// Every question costs memory and log lines even when the bank lacks it; this bounds a typo.
constexpr std::int32_t kMaxQuestionCount = 1'000'000;

// Line breaks become spaces so that one failure is one line on stderr. Being noreturn, it lets
// callers use a value right after the check that guards it.
[[noreturn]] void fail(std::string reason) {
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    std::cerr << "exam-tools: " << reason << std::endl;
    throw CLI::RuntimeError(kInputFailure);
}

// Takes the result by value so that its content can be moved out to the caller instead of copied.
template <class T>
T valueOrFail(platform::Result<T> result) {
    if (!result) {
        fail(result.error().message);
    }
    return std::move(result).value();
}

// The error_code overload makes an unreadable path count as no folder, so the user gets this
// message rather than a filesystem exception.
void requireContentFolder(const std::filesystem::path& contentDir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir, ec)) {
        fail("content folder not found: " + contentDir.string());
    }
}

// The two Given flags tell a value typed by the user from an equal default; runAnswers decides by
// them which source to use.
struct AnswersOptions {
    std::string content = "content";
    std::string bank;
    std::int32_t count = 0;
    bool contentGiven = false;
    bool countGiven = false;
    bool json = false;
    bool write = false;
};

// The differences between exam.json's key and the one the bank gives, one line each.
std::vector<std::string> staleKeyLines(const std::vector<std::string>& configured,
                                       const std::vector<std::string>& collected) {
    std::vector<std::string> lines;
    if (configured.size() != collected.size()) {
        lines.push_back("QuestionAnswers has " + std::to_string(configured.size()) +
                        " entries; the bank gives " + std::to_string(collected.size()));
    }
    // Only the entries both keys have are compared, and an empty configured entry claims nothing,
    // so it cannot be stale. With A, empty, C configured and A, B, D, E collected, the lines are
    // one on the sizes (3 and 4) and one on Question 3, which is QuestionAnswers[2].
    for (std::size_t i = 0; i < std::min(configured.size(), collected.size()); ++i) {
        if (!configured[i].empty() && configured[i] != collected[i]) {
            lines.push_back("Question " + std::to_string(i + 1) + ": QuestionAnswers[" +
                            std::to_string(i) + "] is \"" + configured[i] +
                            "\", the bank gives \"" + collected[i] + "\"");
        }
    }
    return lines;
}

bool writeWholeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, and a full disk may show only then, so the stream's state is
    // read after it.
    out.close();
    return static_cast<bool>(out);
}

// Replaces the key in exam.json by way of a second file beside it, so that exam.json holds either
// its old text or the whole new one. A folder without an exam.json gets one that starts from an
// empty object.
void writeKey(const std::filesystem::path& contentDir, const std::vector<std::string>& key) {
    const std::filesystem::path file = contentDir / std::string(ExamConfigLoader::kFileName);
    std::error_code ec;
    std::string text = "{}\n";
    if (std::filesystem::exists(file, ec)) {
        const auto read = platform::readWholeFile(file);
        if (!read) {
            fail(file.string() + ": cannot be read");
        }
        text = *read;
    }
    // Works on the file's text and runs before anything is written, so a text it cannot handle
    // leaves the file as it was.
    auto updated = AnswerKeyWriter::withKey(text, key);
    if (!updated) {
        fail(file.string() + ": " + updated.error().message + "; the key was not written");
    }
    const std::filesystem::path temporary = file.string() + ".new";
    if (!writeWholeFile(temporary, *updated)) {
        fail(temporary.string() + ": cannot be written; the key was not written");
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        fail(file.string() + ": cannot be replaced; the key was not written");
    }
    std::cerr << "exam-tools: wrote the key of " << key.size() << " questions into "
              << file.string() << '\n';
    // The new text is in place by now. If the loader refuses it, for example over another field,
    // the key stays written and the command still ends with the loader's message and a failure
    // code.
    if (auto check = ExamConfigLoader::parse(*updated, file.string()); !check) {
        fail(check.error().message);
    }
}

void runAnswers(const AnswersOptions& options) {
    // With --bank alone no content folder was chosen, and writing would go to the default
    // "content" folder, which the user did not name.
    if (options.write && !options.bank.empty() && !options.contentGiven) {
        throw CLI::ValidationError("--write", "needs --content DIR: the exam.json to write into");
    }
    // The key is wanted most when exam.json's is missing or stale: a refused file still names
    // the bank and its size.
    PackageConfig config;
    // With --bank alone exam.json is not read: config keeps its defaults, which supply the
    // question count when --count is absent, and no key is compared.
    const bool useContent = options.bank.empty() || options.contentGiven;
    if (useContent) {
        requireContentFolder(options.content);
        config = PackageConfig::read(options.content);
        // A mere refusal is let through and becomes a note further down; only a file that does not
        // tell the bank and its size ends the command.
        if (config.unusable) {
            fail(*config.unusable);
        }
    }
    std::vector<std::string> lines;
    if (!options.bank.empty()) {
        lines = valueOrFail(loadBankFile(options.bank));
    } else {
        const platform::ResourceStore store(options.content);
        lines = valueOrFail(loadBankResource(store, config.settings.ExamName));
    }
    const std::int32_t total =
        options.countGiven ? options.count : config.settings.TotalQuestionsPro;
    // With --json, stdout carries the array alone; the defects go to stderr.
    platform::Log::useStderr(options.json);
    // The log is already switched at this point, since the defects are logged while the key is
    // collected.
    const std::vector<std::string> key = collectAnswers(std::move(lines)).run(total);
    std::vector<std::string> notes;
    if (config.refusal) {
        notes.push_back("note: " + *config.refusal);
    }
    // Compared before --write replaces the key, so the notes tell how the old key differed.
    // Without an exam.json there is no old key to call stale.
    if (useContent && config.fileExists) {
        for (std::string& line : staleKeyLines(config.settings.QuestionAnswers, key)) {
            notes.push_back(std::move(line));
        }
    }
    for (const std::string& note : notes) {
        platform::Log::info(note);
    }
    // Switched back only after the notes, which would otherwise mix with the JSON array on stdout.
    platform::Log::useStderr(false);
    if (options.json) {
        std::cout << nlohmann::json(key).dump() << '\n';
    }
    if (options.write) {
        writeKey(options.content, key);
    }
}

// The callback runs after this function has returned, so it holds a share of the options. The two
// Option pointers belong to the app and stay valid as long as it does.
void addAnswersCommand(CLI::App& app) {
    auto options = std::make_shared<AnswersOptions>();
    CLI::App* command = app.add_subcommand(
        "answers",
        "Print the answer key of a bank and its defects, also without a key or with a stale one");
    CLI::Option* content =
        command
            ->add_option("--content", options->content,
                         "Content folder; its exam.json names the bank and the question count")
            ->capture_default_str();
    command->add_option("--bank", options->bank,
                        "Bank text file to read instead of the content folder's bank (count: "
                        "--count, else --content's TotalQuestionsPro, else 767)");
    CLI::Option* count =
        command->add_option("--count", options->count, "Number of bank questions to collect")
            ->check(CLI::Range(1, kMaxQuestionCount));
    command->add_flag("--json", options->json,
                      "Print the key alone as a JSON array (the defects go to stderr)");
    command->add_flag("--write", options->write,
                      "Put the key into the content folder's exam.json, keeping the rest of it");
    command->callback([options, content, count] {
        // count() is how often the option was typed, so "--content content" counts as given
        // although it equals the default.
        options->contentGiven = content->count() > 0;
        options->countGiven = count->count() > 0;
        runAnswers(*options);
    });
}

void addVceCommand(CLI::App& app) {
    auto file = std::make_shared<std::string>();
    CLI::App* command =
        app.add_subcommand("vce", "Dump a VCE file as 32-bit little-endian integers");
    command->add_option("file", *file, "The VCE file")->required();
    command->callback([file] {
        // The dump does its own printing; only a failure is left to report here.
        if (auto status = readVCE::dump(*file); !status) {
            fail(status.message());
        }
    });
}

struct CompareOptions {
    std::string content = "content";
    std::string dataDir = ".";
    CompareQuestions::Versions versions;
};

// The report goes to the data folder, while both banks are read from the content folder.
void runCompare(const CompareOptions& options) {
    requireContentFolder(options.content);
    const platform::ResourceStore store(options.content);
    platform::DataDirectory dataDir(options.dataDir);
    CompareQuestions tool(store, dataDir);
    if (auto status = tool.run(options.versions); !status) {
        fail(status.message());
    }
}

void addCompareCommand(CLI::App& app) {
    auto options = std::make_shared<CompareOptions>();
    CLI::App* command = app.add_subcommand(
        "compare", "Append two versions of a bank to the report \"Halvex-Compare.txt\"");
    command->add_option("--content", options->content, "Content folder holding both banks")
        ->capture_default_str();
    command->add_option("--data-dir", options->dataDir, "Folder of the report")
        ->capture_default_str();
    command->add_option("--current", options->versions.current, "Text resource of the current bank")
        ->capture_default_str();
    command->add_option("--new", options->versions.next, "Text resource of the new bank")
        ->capture_default_str();
    // Zero is allowed here, unlike in the answers command, where the count starts at 1.
    command->add_option("--count", options->versions.count, "Questions of the current bank")
        ->capture_default_str()
        ->check(CLI::Range(0, kMaxQuestionCount));
    command->add_option("--count-new", options->versions.countNew, "Questions of the new bank")
        ->capture_default_str()
        ->check(CLI::Range(0, kMaxQuestionCount));
    command->callback([options] { runCompare(*options); });
}

struct LintOptions {
    std::string contentDir = "content";
    bool json = false;
    bool render = false;
};

// nlohmann/json makes an object of a braced list whose entries are all pairs starting with a
// string, so each problem becomes an object and the list of them stays an array.
nlohmann::json lintJson(const LintReport& report) {
    nlohmann::json problems = nlohmann::json::array();
    for (const LintProblem& problem : report.problems) {
        problems.push_back({{"file", problem.file},
                            {"line", problem.line},
                            {"column", problem.column},
                            {"level", problem.warning ? "warning" : "error"},
                            {"problem", problem.problem}});
    }
    return {{"ok", report.ok()},
            {"warnings", report.warnings()},
            {"questions", report.questions},
            {"images", report.images},
            {"dragQuestions", report.dragQuestions},
            {"layoutFiles", report.jsonFiles},
            {"problems", problems}};
}

void runLint(const LintOptions& options, const platform::BehaviourRegistry& registry) {
    requireContentFolder(options.contentDir);
    // The loaders' own log lines (a missing resource) would repeat the report's lines.
    platform::Log::setConsoleEnabled(false);
    LintReport report = ContentLint(options.contentDir, registry).run();
    // The render problems join the same report before it is printed and judged, so they appear in
    // both output forms. This runs with the console log still off, as the app logs while it is
    // walked.
    if (options.render) {
        for (LintProblem& problem : RenderLint(options.contentDir, registry).run()) {
            report.problems.push_back(std::move(problem));
        }
    }
    platform::Log::setConsoleEnabled(true);
    if (options.json) {
        std::cout << lintJson(report).dump(2) << '\n';
    } else {
        for (const LintProblem& problem : report.problems) {
            std::cout << ContentLint::format(problem, options.contentDir) << '\n';
        }
        if (report.ok()) {
            std::cout << ContentLint::summary(report) << '\n';
        } else {
            const std::size_t count = report.errors();
            std::cout << "lint: " << count << (count == 1 ? " problem in " : " problems in ")
                      << options.contentDir << '\n';
        }
    }
    // Thrown after the output, so the whole report is printed even when the command fails.
    if (!report.ok()) {
        throw CLI::RuntimeError(kInputFailure);
    }
}

void addLintCommand(CLI::App& app, const platform::BehaviourRegistry& registry) {
    auto options = std::make_shared<LintOptions>();
    CLI::App* command = app.add_subcommand(
        "lint", "Check a content folder for every problem the app would hit; exit 1 on any");
    command->add_option("dir", options->contentDir, "Content folder")->capture_default_str();
    command->add_flag("--json", options->json, "Print the report as one JSON object");
    command->add_flag("--render", options->render,
                      "Also open every page and its answer on 720x1600 and 1080x2400 phones and "
                      "report text cut, overlapping or reaching past the screen");
    // The registry is captured by reference and has to live until the command line has been
    // parsed.
    command->callback([options, &registry] { runLint(*options, registry); });
}

// A bank file, or the bank of a content folder.
std::vector<std::string> loadBankAt(const std::filesystem::path& path) {
    std::error_code ec;
    // A path that does not exist is no directory either, so it goes on to loadBankFile as a file
    // name.
    if (!std::filesystem::is_directory(path, ec)) {
        return valueOrFail(loadBankFile(path));
    }
    // An exam.json that the app would refuse is good enough here as long as it names the bank.
    const PackageConfig config = PackageConfig::read(path);
    if (config.unusable) {
        fail(*config.unusable);
    }
    return valueOrFail(loadBankResource(platform::ResourceStore(path), config.settings.ExamName));
}

void addDiffCommand(CLI::App& app) {
    struct DiffOptions {
        std::string before;
        std::string after;
        bool json = false;
        bool all = false;
        std::string data;
    };
    auto options = std::make_shared<DiffOptions>();
    CLI::App* command =
        app.add_subcommand("diff", "What a new version of a bank changes, question by question");
    command->add_option("old", options->before, "The current bank: a bank file or a content folder")
        ->required();
    command->add_option("new", options->after, "The new bank: a bank file or a content folder")
        ->required();
    command->add_flag("--json", options->json, "Print the changes as a JSON array");
    command->add_flag("--all", options->all, "List the unchanged questions too");
    command->add_option("--data", options->data,
                        "A data folder: list its saved answers that NEW would show on other "
                        "questions");
    // As diff(1): 0 the same, 1 different, 2 trouble.
    command->callback([options] {
        std::vector<std::string> oldLines;
        std::vector<std::string> newLines;
        std::optional<SavedPages::Result> saved;
        // Only the loading stands inside the try. The helpers fail with exit code 1, which would
        // read as "the versions differ", so it is turned into 2; the throw of kDiffFound further
        // down stays outside and keeps its code.
        try {
            oldLines = loadBankAt(options->before);
            newLines = loadBankAt(options->after);
            if (!options->data.empty()) {
                std::error_code ec;
                if (!std::filesystem::is_directory(options->data, ec)) {
                    fail("data folder not found: " + options->data);
                }
                saved =
                    SavedPages::find(platform::DataDirectory(options->data), oldLines, newLines);
            }
        } catch (const CLI::RuntimeError&) {
            throw CLI::RuntimeError(kDiffTrouble);
        }
        const auto entries =
            BankDiff::compare(BankDiff::questions(oldLines), BankDiff::questions(newLines));
        if (options->json) {
            nlohmann::json out = BankDiff::toJson(entries);
            // The shape of the JSON depends on --data: without it the output is the bare array of
            // changes, with it an object that holds the array as "changes" beside "saved".
            if (saved) {
                out = {{"changes", std::move(out)}, {"saved", SavedPages::toJson(*saved)}};
            }
            std::cout << out.dump(2) << '\n';
        } else {
            for (const std::string& line : BankDiff::report(entries, options->all)) {
                std::cout << line << '\n';
            }
            for (const std::string& line :
                 saved ? SavedPages::report(*saved) : std::vector<std::string>()) {
                std::cout << line << '\n';
            }
        }
        // Moved answers count as a difference of their own, so exit code 1 can come from --data
        // even where the comparison of the banks alone finds none.
        if (BankDiff::differ(entries) || (saved && !saved->moved.empty())) {
            throw CLI::RuntimeError(kDiffFound);
        }
    });
}

void addNewCommand(CLI::App& app, const std::filesystem::path& packageSource) {
    auto options = std::make_shared<NewPackage::Options>();
    // Set before --from is declared, because capture_default_str takes the value the option holds
    // at that moment and shows it in the help.
    options->from = packageSource;
    CLI::App* command = app.add_subcommand(
        "new", "Make a minimal exam package (three questions, screens, templates) to start from");
    command->add_option("dir", options->dir, "The package folder to make (new or empty)")
        ->required();
    command
        ->add_option("--from", options->from, "Package whose screens, templates and icons to use")
        ->capture_default_str();
    command->add_option("--name", options->examName, "ExamName: the short code, names the bank")
        ->capture_default_str();
    command->callback([options] {
        if (auto made = NewPackage::create(*options); !made) {
            fail(made.message());
        }
        std::cout << "Made the package " << options->dir.string()
                  << "; check it with exam-tools lint " << options->dir.string() << '\n';
    });
}

// Opened as binary so that line ends reach the converter, and later the rewritten file, unchanged.
std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fail(file.string() + ": cannot be read");
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Beside the file first, so that a failed write leaves the old file whole.
void replaceFile(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path temporary = file.string() + ".units-tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    std::error_code ec;
    // The comma expression renames only after a good write and then tests the rename's own error.
    // In either failure the temporary file is removed and the old file is still in place.
    if (!out || (std::filesystem::rename(temporary, file, ec), ec)) {
        std::filesystem::remove(temporary, ec);
        fail(file.string() + ": cannot be written");
    }
}

void addLayoutUnitsCommand(CLI::App& app, const platform::BehaviourRegistry& registry) {
    struct UnitsOptions {
        std::vector<std::filesystem::path> files;
        bool write = false;
    };
    auto options = std::make_shared<UnitsOptions>();
    CLI::App* command = app.add_subcommand(
        "layout-units",
        "Convert layout files from layout units to dp, as they show on a 1080x1920 phone at 420 "
        "dpi; files that name their units are left alone");
    command->add_option("files", options->files, "Layout files")->required();
    command->add_flag("--write", options->write,
                      "Rewrite the files (else the converted text goes to standard output)");
    command->callback([options, &registry] {
        // The files are handled one after another and a failure ends the loop, so with --write the
        // files before the failing one are already converted.
        for (const std::filesystem::path& file : options->files) {
            const LayoutUnitsResult result =
                valueOrFail(layoutToDp(file.string(), readWholeFile(file), registry));
            // Without --write each text is printed, also that of a file that needed no change, so
            // the output holds all the files named.
            if (!options->write) {
                std::cout << result.text;
            } else if (!result.changed) {
                std::cout << file.string() << ": names its units already, left alone\n";
            } else {
                replaceFile(file, result.text);
                std::cout << file.string() << ": now in dp\n";
            }
        }
    });
}

}  // namespace

// The lint and layout-units callbacks keep a reference to the registry, so it has to outlive the
// parsing of the command line; packageSource is copied and need not.
void addToolCommands(CLI::App& app, const platform::BehaviourRegistry& registry,
                     const std::filesystem::path& packageSource) {
    addAnswersCommand(app);
    addVceCommand(app);
    addCompareCommand(app);
    addLintCommand(app, registry);
    addNewCommand(app, packageSource);
    addDiffCommand(app);
    addLayoutUnitsCommand(app, registry);
}

// addToolCommands has to be called on the same app first, as CLI11 knows only the subcommands
// added before it parses.
int runToolCommandLine(CLI::App& app, int argc, char** argv) {
    return runCommandLine(app, argc, argv, "exam-tools");
}

}  // namespace exam
