#pragma once

#include <filesystem>
#include <string_view>

#include "config/Settings.h"
#include "platform/io/Result.h"

namespace exam {

// Reads an exam configuration: every field the JSON object gives overrides the built-in default.
// A configuration that breaks an invariant is refused with one message naming the file and the
// field; the values passed in are left untouched then.
class ExamConfigLoader {
public:
    static constexpr std::string_view kFileName = "exam.json";

    static platform::Result<SettingsValues> parse(std::string_view jsonText,
                                                  std::string_view fileName,
                                                  const SettingsValues& base = {});
    static platform::Result<SettingsValues> loadFile(const std::filesystem::path& file,
                                                     const SettingsValues& base = {});
    // exam.json of a content folder; a folder without one gives the defaults.
    static platform::Result<SettingsValues> loadContent(const std::filesystem::path& contentDir,
                                                        const SettingsValues& base = {});
};

}  // namespace exam
