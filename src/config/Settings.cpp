/*
 * Lets the first Settings to awake claim the static pointer and take the loaded configuration, and
 * builds the default answer key.
 */
#include "config/Settings.h"

#include "platform/runtime/Runtime.h"

namespace exam {

Settings* Settings::control = nullptr;

void Settings::awake() {
    if (control != nullptr && control != this) {
        element().destroy();
    } else {
        control = this;
        runtime().keepAcrossScreens(element());
        if (const auto* configuration = runtime().service<ExamConfiguration>()) {
            // The cast assigns the configuration part alone and leaves the component base
            // untouched.
            static_cast<SettingsValues&>(*this) = configuration->values;
        }
    }
    isFromPractice = false;
    isFromExam = false;
}

void Settings::onDestroy() {
    // A duplicate being destroyed must not clear the survivor's pointer.
    if (control == this) {
        control = nullptr;
    }
}

std::vector<std::string> SettingsValues::defaultAnswerKey() {
    std::vector<std::string> key;
    key.reserve(767);
    for (int i = 0; i < 767; ++i) {
        // Index 5 gives "B", and the last, 766, gives "C".
        key.emplace_back(1, static_cast<char>('A' + i % 4));
    }
    return key;
}

}  // namespace exam
