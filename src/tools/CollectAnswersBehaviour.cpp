/*
 * On start, loads the bank named by the settings, runs the collector over it and keeps the
 * collector's lines; a failed load is logged and leaves ExamDatabyLine as it was.
 */
#include "tools/CollectAnswersBehaviour.h"

#include "config/Settings.h"
#include "platform/io/Log.h"
#include "platform/runtime/Runtime.h"
#include "tools/BankInput.h"
#include "tools/collectAnswers.h"

namespace exam {

void CollectAnswersBehaviour::start() {
    SettingsValues settings;
    // Settings::control takes precedence over the configuration service; with neither, the
    // defaults stand.
    if (Settings::control != nullptr) {
        settings = *Settings::control;
    } else if (const auto* configuration = runtime().service<ExamConfiguration>()) {
        settings = configuration->values;
    }
    auto lines = loadBankResource(runtime().resources(), settings.ExamName);
    if (!lines) {
        platform::Log::error("collectAnswers: " + lines.error().message);
        return;
    }
    collectAnswers tool(std::move(lines).value());
    tool.run(settings.TotalQuestionsPro);
    ExamDatabyLine = std::move(tool.ExamDatabyLine);
}

}  // namespace exam
