#include "tools/ToolCommands.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "config/ExamConfigLoader.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/ResourceStore.h"
#include "tools/BankInput.h"
#include "tools/CompareQuestions.h"
#include "tools/ContentLint.h"
#include "tools/collectAnswers.h"
#include "tools/readVCE.h"

namespace exam {
namespace {

constexpr int kInputFailure = 1;
// Every question costs memory and log lines even when the bank lacks it; this bounds a typo.
constexpr std::int32_t kMaxQuestionCount = 1'000'000;

[[noreturn]] void fail(std::string reason) {
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    std::cerr << "exam-tools: " << reason << std::endl;
    throw CLI::RuntimeError(kInputFailure);
}

template <class T>
T valueOrFail(platform::Result<T> result) {
    if (!result) {
        fail(result.error().message);
    }
    return std::move(result).value();
}

void requireContentFolder(const std::filesystem::path& contentDir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir, ec)) {
        fail("content folder not found: " + contentDir.string());
    }
}

SettingsValues loadSettings(const std::filesystem::path& contentDir) {
    requireContentFolder(contentDir);
    return valueOrFail(ExamConfigLoader::loadContent(contentDir));
}

struct AnswersOptions {
    std::string content = "content";
    std::string bank;
    std::int32_t count = 0;
    bool contentGiven = false;
    bool countGiven = false;
};

void runAnswers(const AnswersOptions& options) {
    SettingsValues settings;
    std::vector<std::string> lines;
    if (!options.bank.empty()) {
        if (options.contentGiven) {
            settings = loadSettings(options.content);
        }
        lines = valueOrFail(loadBankFile(options.bank));
    } else {
        settings = loadSettings(options.content);
        const platform::ResourceStore store(options.content);
        lines = valueOrFail(loadBankResource(store, settings.ExamName));
    }
    const std::int32_t total = options.countGiven ? options.count : settings.TotalQuestionsPro;
    collectAnswers(std::move(lines)).run(total);
}

void addAnswersCommand(CLI::App& app) {
    auto options = std::make_shared<AnswersOptions>();
    CLI::App* command = app.add_subcommand(
        "answers", "Print the answer key of a question bank, with the defects found in it");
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
    command->callback([options, content, count] {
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
    command->add_option("--count", options->versions.count, "Questions of the current bank")
        ->capture_default_str()
        ->check(CLI::Range(0, kMaxQuestionCount));
    command->add_option("--count-new", options->versions.countNew, "Questions of the new bank")
        ->capture_default_str()
        ->check(CLI::Range(0, kMaxQuestionCount));
    command->callback([options] { runCompare(*options); });
}

void runLint(const std::string& contentDir) {
    requireContentFolder(contentDir);
    const LintReport report = ContentLint(contentDir).run();
    for (const LintProblem& problem : report.problems) {
        std::cout << ContentLint::format(problem) << '\n';
    }
    if (!report.ok()) {
        std::cout << std::flush;
        throw CLI::RuntimeError(kInputFailure);
    }
    std::cout << ContentLint::summary(report) << std::endl;
}

void addLintCommand(CLI::App& app) {
    auto contentDir = std::make_shared<std::string>("content");
    CLI::App* command = app.add_subcommand(
        "lint", "Check a content folder: configuration, bank, images, drag layouts, JSON files");
    command->add_option("dir", *contentDir, "Content folder")->capture_default_str();
    command->callback([contentDir] { runLint(*contentDir); });
}

}  // namespace

void addToolCommands(CLI::App& app) {
    addAnswersCommand(app);
    addVceCommand(app);
    addCompareCommand(app);
    addLintCommand(app);
}

int runToolCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    } catch (const std::exception& e) {
        std::cerr << "exam-tools: " << e.what() << std::endl;
        return kInputFailure;
    }
    return 0;
}

}  // namespace exam
