#include <CLI/CLI.hpp>

#include "platform/io/Log.h"
#include "tools/AttemptCommands.h"
#include "tools/ToolCommands.h"

int main(int argc, char** argv) {
    platform::Log::setConsolePattern("%v");
    CLI::App app{"Author tools for the exam content", "exam-tools"};
    app.require_subcommand(1);
    exam::addToolCommands(app);
    exam::addAttemptCommands(app);
    return exam::runToolCommandLine(app, argc, argv);
}
