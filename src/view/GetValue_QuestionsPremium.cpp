/*
 * Writes the bank's question total into a label once, at start, so later changes are not shown. A
 * live Settings object comes first, then the configuration service, then the default in
 * SettingsValues.
 */
#include "view/GetValue_QuestionsPremium.h"

#include <string>

#include "config/Settings.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Label.h"

namespace exam {

void GetValue_QuestionsPremium::start() {
    auto* label = element().get<platform::Label>();
    if (label == nullptr) {
        return;
    }
    std::int32_t count = SettingsValues().TotalQuestionsPro;
    if (Settings::control != nullptr) {
        count = Settings::control->TotalQuestionsPro;
    } else if (const auto* configuration = runtime().service<ExamConfiguration>()) {
        count = configuration->values.TotalQuestionsPro;
    }
    label->setText(std::to_string(count));
}

}  // namespace exam
