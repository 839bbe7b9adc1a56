#pragma once

#include <filesystem>

namespace CLI {
class App;
}
namespace platform {
class BehaviourRegistry;
}

namespace exam {

// Registers the author tools on the exam-tools command line: "answers", "vce", "compare",
// "lint", "new" and "diff". lint builds layouts with the registry, which must outlive `app`.
// The tools' log lines go to stdout; a command that cannot run prints one line to stderr and
// ends the program with exit code 1.
// "new" takes the screens, templates and icons of `packageSource` unless told otherwise.
void addToolCommands(CLI::App& app, const platform::BehaviourRegistry& registry,
                     const std::filesystem::path& packageSource);

// Parses the command line and runs the chosen command; returns the process's exit code.
int runToolCommandLine(CLI::App& app, int argc, char** argv);

}  // namespace exam
