#pragma once

namespace CLI {
class App;
class ParseError;
}  // namespace CLI

namespace exam {

// The command-line conventions both programs keep:
// - "--version" prints "NAME VERSION" and exits 0; "--help" prints the help and exits 0;
// - a usage error prints "NAME: <what is wrong>", the usage line of the command concerned and a
//   pointer to --help to stderr, and exits 2;
// - a command that fails throws CLI::RuntimeError with its exit code (its message printed);
// - when standard output cannot be written (a full disk, a closed pipe), a message goes to
//   stderr and the exit code is 1, whatever the command returned.
// Parses argv and runs the chosen callbacks; returns the process's exit code.
int runCommandLine(CLI::App& app, int argc, const char* const* argv, const char* programName);

// The exit code for an exception of CLI::App::parse, with its message printed as above.
int parseErrorExit(CLI::App& app, const CLI::ParseError& e, const char* programName);

// The exit code of a program that wrote to stdout: `code`, or 1 (with a message naming
// standard output) when stdout could not be written.
int checkedExit(int code, const char* programName);

// The version of the two programs.
const char* programVersion();

}  // namespace exam
