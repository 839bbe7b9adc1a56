/*
 * Gives the comparison its data directory and runs it once: start() gets the directory from the
 * runtime's services, and logs an error and ends when it is absent or the run fails.
 */
#include "tools/CompareQuestionsBehaviour.h"

#include "platform/io/DataDirectory.h"
#include "platform/io/Log.h"
#include "platform/runtime/Runtime.h"
#include "tools/CompareQuestions.h"

namespace exam {

void CompareQuestionsBehaviour::start() {
    auto* data = runtime().service<platform::DataDirectory>();
    if (data == nullptr) {
        platform::Log::error("CompareQuestions: no data directory");
        return;
    }
    CompareQuestions tool(runtime().resources(), *data);
    if (const platform::Status s = tool.run(); !s) {
        platform::Log::error("CompareQuestions: " + s.message());
    }
}

}  // namespace exam
