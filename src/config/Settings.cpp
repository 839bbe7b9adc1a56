#include "config/Settings.h"

namespace exam {

Settings* Settings::control = nullptr;

std::vector<std::string> SettingsValues::defaultAnswerKey() {
    std::vector<std::string> key;
    key.reserve(767);
    for (int i = 0; i < 767; ++i) {
        key.emplace_back(1, static_cast<char>('A' + i % 4));
    }
    return key;
}

}  // namespace exam
