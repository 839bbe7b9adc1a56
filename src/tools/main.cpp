#include <CLI/CLI.hpp>

#include "platform/io/Log.h"
#include "tools/ToolCommands.h"

int main(int argc, char** argv) {
    platform::Log::setConsolePattern("%v");
    CLI::App app{"Author tools for the exam content", "exam-tools"};
    app.require_subcommand(1);
    exam::addToolCommands(app);
    // Further command groups register here, after the author tools.
    return exam::runToolCommandLine(app, argc, argv);
}
