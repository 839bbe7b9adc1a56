/*
 * Runs a CLI11 parse and turns its outcome into the process's exit code. Exceptions that leave the
 * parse are mapped to a code, by parseErrorExit when they are parse errors. Either way the code
 * then passes through checkedExit, where a failed write to standard output overrides it.
 */
#include "tools/CommandLine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include <CLI/CLI.hpp>

namespace exam {
namespace {

constexpr int kUsageError = 2;

// The deepest subcommand that the command line named: the one a usage error concerns.
const CLI::App& chosenCommand(const CLI::App& app) {
    // Without a filter, get_subcommands() gives the parsed subcommands; the first is followed
    // down.
    const auto chosen = app.get_subcommands();
    return chosen.empty() ? app : chosenCommand(*chosen.front());
}

// "exam-tools answers": the names from the program down to the command.
std::string commandPath(const CLI::App& command) {
    const CLI::App* parent = command.get_parent();
    return parent == nullptr ? command.get_name() : commandPath(*parent) + " " + command.get_name();
}

// Takes the usage line from the command's help and puts the full path in place of its bare name:
// "Usage: answers [OPTIONS]" becomes "Usage: exam-tools answers [OPTIONS]".
std::string usageLine(const CLI::App& command) {
    std::istringstream help(command.help());
    const std::string prefix = "Usage: ";
    for (std::string line; std::getline(help, line);) {
        if (line.starts_with(prefix)) {
            const std::string rest = line.substr(prefix.size());
            const std::string& name = command.get_name();
            return prefix + commandPath(command) +
                   (rest.starts_with(name) ? rest.substr(name.size()) : " " + rest);
        }
    }
    return prefix + commandPath(command);
}

}  // namespace

const char* programVersion() {
    return EXAM_VERSION;
}

int runCommandLine(CLI::App& app, int argc, const char* const* argv, const char* programName) {
    app.set_version_flag("--version", std::string(programName) + " " + programVersion());
    int code = 0;
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Has to stay ahead of the std::exception handler: ParseError derives from that class, so
        // --help would otherwise end with code 1.
        code = parseErrorExit(app, e, programName);
    } catch (const std::exception& e) {
        std::cerr << programName << ": " << e.what() << '\n';
        code = 1;
    }
    return checkedExit(code, programName);
}

int parseErrorExit(CLI::App& app, const CLI::ParseError& e, const char* programName) {
    if (dynamic_cast<const CLI::Success*>(&e) != nullptr) {
        return app.exit(e);  // --help, --version
    }
    if (dynamic_cast<const CLI::RuntimeError*>(&e) != nullptr) {
        return e.get_exit_code();  // a command's own failure, already reported
    }
    std::cerr << programName << ": " << e.what() << '\n'
              << usageLine(chosenCommand(app)) << '\n'
              << "Run with --help for more information.\n";
    return kUsageError;
}

int checkedExit(int code, const char* programName) {
    // std::cout goes first so that its buffered text reaches stdout before stdout is flushed.
    // Clearing errno keeps an older error out of the message.
    std::cout.flush();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (!flushed || std::ferror(stdout) != 0 || !std::cout) {
        const int error = errno;
        std::cerr << programName << ": cannot write to standard output"
                  << (error != 0 ? std::string(": ") + std::strerror(error) : std::string())
                  << '\n';
        return 1;
    }
    return code;
}

}  // namespace exam
