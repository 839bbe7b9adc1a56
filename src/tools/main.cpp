#include <CLI/CLI.hpp>

#include "app/AppBehaviours.h"
#include "app/AppOptions.h"
#include "platform/io/Log.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "tools/AttemptCommands.h"
#include "tools/ToolCommands.h"

int main(int argc, char** argv) {
    platform::Log::setConsolePattern("%v");
    // lint builds the package's layouts with the behaviours the app knows.
    platform::BehaviourRegistry registry;
    exam::registerAppBehaviours(registry);
    CLI::App app{"Author tools for the exam content", "exam-tools"};
    app.require_subcommand(1);
    // new takes the screens and templates of the app's own package.
    exam::addToolCommands(app, registry, exam::AppOptions{}.resolvedContentDir());
    exam::addAttemptCommands(app);
    return exam::runToolCommandLine(app, argc, argv);
}
