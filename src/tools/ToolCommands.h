#pragma once

namespace CLI {
class App;
}

namespace exam {

// Registers the author tools on the exam-tools command line: "answers", "vce", "compare" and
// "lint".
// The tools' log lines go to stdout; a command that cannot run prints one line to stderr and
// ends the program with exit code 1.
void addToolCommands(CLI::App& app);

// Parses the command line and runs the chosen command; returns the process's exit code.
int runToolCommandLine(CLI::App& app, int argc, char** argv);

}  // namespace exam
