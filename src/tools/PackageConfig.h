#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "config/Settings.h"

namespace exam {

// A content folder's exam.json as the author tools need it even when the app would refuse it:
// the loader's own verdict, and values to go on with (the loaded ones, or the defaults with
// whatever ExamName, TotalQuestionsPro and QuestionAnswers the file holds in a usable form; the
// key then has TotalQuestionsPro entries, empty where the file gives none).
struct PackageConfig {
    SettingsValues settings;
    // The loader's message when it refuses the file; none when the app would take it.
    std::optional<std::string> refusal;
    // Set when the refused file does not even tell the bank and its size (not a JSON object,
    // or an ExamName or TotalQuestionsPro of the wrong kind): the loader's message then.
    std::optional<std::string> unusable;
    bool fileExists = false;
    std::string text;  // the file's text, empty when there is none

    static PackageConfig read(const std::filesystem::path& contentDir);

    // The 1-based line of exam.json that a loader message concerns (the field it names, or the
    // line a JSON syntax error gives); 0 when none can be told.
    std::size_t lineOf(std::string_view loaderMessage) const;
    // The 1-based line on which the field's name stands, 0 when it is not in the file.
    std::size_t lineOfField(std::string_view field) const;
};

}  // namespace exam
