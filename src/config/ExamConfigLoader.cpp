/*
 * Turns the JSON text of an exam configuration into a checked SettingsValues. Loading from a
 * folder goes through loading a file to parsing text; parsing copies the base values, lays the
 * given fields over the copy and checks the finished copy as a whole. Helpers return an empty
 * optional on success and the first Error otherwise, which ends the load, so a caller gets either
 * a complete configuration or one message. Domain entries are read and checked by
 * ExamDomainReader, which needs the question totals to have passed their own checks first.
 */
#include "config/ExamConfigLoader.h"

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/ExamDomainReader.h"
#include "platform/io/JsonText.h"
#include "platform/io/PosixFiles.h"
#include "platform/io/ResourceStore.h"

namespace exam {
namespace {

using nlohmann::json;
using platform::Error;

// Gives messages the form "exam.json: PassScores: must be a whole number", with the file first and
// the field second.
Error fieldError(std::string_view file, std::string_view field, std::string_view what) {
    return Error{std::string(file) + ": " + std::string(field) + ": " + std::string(what)};
}

// An absent field is no error and leaves out as it was, which is how a base value survives. A JSON
// null counts as present and is refused.
std::optional<Error> readString(const json& j, std::string_view file, const char* field,
                                std::string& out) {
    auto it = j.find(field);
    if (it == j.end()) {
        return std::nullopt;
    }
    if (!it->is_string()) {
        return fieldError(file, field, "must be a string");
    }
    out = it->get<std::string>();
    return std::nullopt;
}

// Accepts JSON integers only: 60 is read, while 60.0 is a floating-point number to the parser and
// is refused. out is written only after the range check.
std::optional<Error> readInt(const json& j, std::string_view file, const char* field,
                             std::int32_t& out) {
    auto it = j.find(field);
    if (it == j.end()) {
        return std::nullopt;
    }
    if (!it->is_number_integer()) {
        return fieldError(file, field, "must be a whole number");
    }
    // Unsigned values need their own branch: read as int64, 18446744073709551615 would turn into
    // -1 and pass the range check below.
    if (it->is_number_unsigned()) {
        auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return fieldError(file, field, "is out of range");
        }
        out = static_cast<std::int32_t>(v);
        return std::nullopt;
    }
    auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max()) {
        return fieldError(file, field, "is out of range");
    }
    out = static_cast<std::int32_t>(v);
    return std::nullopt;
}

// Takes whole and fractional numbers alike, so both 5400 and 5400.5 are read.
std::optional<Error> readFloat(const json& j, std::string_view file, const char* field,
                               float& out) {
    auto it = j.find(field);
    if (it == j.end()) {
        return std::nullopt;
    }
    if (!it->is_number()) {
        return fieldError(file, field, "must be a number");
    }
    double v = it->get<double>();
    // Compared as double, before narrowing, because converting a double beyond the float range is
    // undefined behaviour.
    if (v > std::numeric_limits<float>::max() || v < -std::numeric_limits<float>::max()) {
        return fieldError(file, field, "is out of range");
    }
    out = static_cast<float>(v);
    return std::nullopt;
}

// Only the JSON literals true and false pass; 0, 1 and "true" are refused.
std::optional<Error> readBool(const json& j, std::string_view file, const char* field, bool& out) {
    auto it = j.find(field);
    if (it == j.end()) {
        return std::nullopt;
    }
    if (!it->is_boolean()) {
        return fieldError(file, field, "must be true or false");
    }
    out = it->get<bool>();
    return std::nullopt;
}

// A given array replaces the whole answer key; it is not merged entry by entry with the base.
// Empty strings pass here and are refused in checkInvariants, where keys that came from the base
// are covered too.
std::optional<Error> readKey(const json& j, std::string_view file, std::vector<std::string>& out) {
    auto it = j.find("QuestionAnswers");
    if (it == j.end()) {
        return std::nullopt;
    }
    if (!it->is_array()) {
        return fieldError(file, "QuestionAnswers", "must be an array of strings");
    }
    // Collected apart from out, so a bad entry halfway through leaves the earlier key whole.
    std::vector<std::string> key;
    key.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& entry = (*it)[i];
        std::string where = "QuestionAnswers[" + std::to_string(i) + "]";
        if (!entry.is_string()) {
            return fieldError(file, where, "must be a string");
        }
        key.push_back(entry.get<std::string>());
    }
    out = std::move(key);
    return std::nullopt;
}

// The parser keeps the last of two equal keys silently; this notes the first key given twice
// within one object, at any depth.
struct DuplicateKeys {
    // One set of keys for each object still open, innermost last. Two domains that both have
    // "Name" therefore don't clash, while "Name" twice within one domain does.
    std::vector<std::set<std::string>> open;
    std::optional<std::string> first;

    // The returned callback holds a pointer to this object, which must stay in place until the
    // parse ends.
    json::parser_callback_t callback() {
        return [this](int, json::parse_event_t event, json& parsed) {
            if (event == json::parse_event_t::object_start) {
                open.emplace_back();
            } else if (event == json::parse_event_t::object_end && !open.empty()) {
                open.pop_back();
            } else if (event == json::parse_event_t::key && !open.empty() && !first) {
                std::string key = parsed.get<std::string>();
                // insert reports false when the key is already in the innermost open object.
                if (!open.back().insert(key).second) {
                    first = std::move(key);
                }
            }
            // True keeps the value, so this callback observes the parse without filtering anything
            // out.
            return true;
        };
    }
};

// Each name here must also be known to stringField: parse dereferences that lookup without testing
// for null.
constexpr const char* kStringFields[] = {"BrandName",    "ExamName",           "ExamFullName",
                                         "StoreAppId",   "StorePublisherName", "AdAppId",
                                         "BannerUnitId", "InterstitialUnitId"};
// The same holds for these names and intField.
constexpr const char* kIntFields[] = {"TotalQuestionsPro", "ExamQuestions", "TotalScores",
                                      "PassScores"};

// Points into s, so the result is valid only while s lives. Null means the name is no string
// field, which parse uses to recognise unknown keys.
std::string* stringField(SettingsValues& s, std::string_view name) {
    if (name == "BrandName")
        return &s.BrandName;
    if (name == "ExamName")
        return &s.ExamName;
    if (name == "ExamFullName")
        return &s.ExamFullName;
    if (name == "StoreAppId")
        return &s.StoreAppId;
    if (name == "StorePublisherName")
        return &s.StorePublisherName;
    if (name == "AdAppId")
        return &s.AdAppId;
    if (name == "BannerUnitId")
        return &s.BannerUnitId;
    if (name == "InterstitialUnitId")
        return &s.InterstitialUnitId;
    return nullptr;
}

std::int32_t* intField(SettingsValues& s, std::string_view name) {
    if (name == "TotalQuestionsPro")
        return &s.TotalQuestionsPro;
    if (name == "ExamQuestions")
        return &s.ExamQuestions;
    if (name == "TotalScores")
        return &s.TotalScores;
    if (name == "PassScores")
        return &s.PassScores;
    return nullptr;
}

// BrandName and ExamName name the per-user data folder (and the bank): each must be one plain
// path component, so that no value leads the folder out of the user's own.
std::optional<Error> checkPathComponent(std::string_view file, const char* field,
                                        const std::string& value) {
    if (value.empty()) {
        return fieldError(file, field, "must not be empty");
    }
    // The length is given explicitly because the set contains a NUL, at which a plain C string
    // would end, leaving NUL out of the search.
    if (value.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) {
        return fieldError(file, field, "must be one plain name, without \"/\", \"\\\" or NUL");
    }
    // front() relies on the empty check above. One test covers ".", ".." and every other name with
    // a leading dot.
    if (value.front() == '.') {
        return fieldError(file, field, "must not start with a dot (\"..\" and hidden names)");
    }
    return std::nullopt;
}

// Returns the first broken rule. The order matters: later checks rely on earlier ones, such as the
// cast of TotalQuestionsPro to an unsigned size, which needs it to be at least 1.
std::optional<Error> checkInvariants(const SettingsValues& s, std::string_view file) {
    for (const auto& [field, value] :
         {std::pair{"BrandName", &s.BrandName}, std::pair{"ExamName", &s.ExamName}}) {
        if (auto e = checkPathComponent(file, field, *value)) {
            return e;
        }
    }
    // NaN makes both comparisons false, so isfinite is what stops it. Values from base never went
    // through readFloat and are covered here as well.
    if (!std::isfinite(s.ExamTime) || s.ExamTime <= 0.0f || s.ExamTime > kMostExamSeconds) {
        return fieldError(file, "ExamTime",
                          "must be a number of seconds greater than 0 and at most a week (" +
                              std::to_string(static_cast<int>(kMostExamSeconds)) + ")");
    }
    if (s.TotalQuestionsPro < 1) {
        return fieldError(file, "TotalQuestionsPro", "must be at least 1");
    }
    if (s.ExamQuestions < 1) {
        return fieldError(file, "ExamQuestions", "must be at least 1");
    }
    if (s.ExamQuestions > s.TotalQuestionsPro) {
        return fieldError(
            file, "ExamQuestions",
            "must not exceed TotalQuestionsPro (" + std::to_string(s.TotalQuestionsPro) + ")");
    }
    if (s.TotalScores <= 0) {
        return fieldError(file, "TotalScores", "must be greater than 0");
    }
    // Both ends are allowed: a pass mark of 0 and one equal to TotalScores.
    if (s.PassScores < 0 || s.PassScores > s.TotalScores) {
        return fieldError(file, "PassScores",
                          "must be from 0 to TotalScores (" + std::to_string(s.TotalScores) + ")");
    }
    // Changing TotalQuestionsPro alone is refused unless the base key happens to have that many
    // entries.
    if (s.QuestionAnswers.size() != static_cast<std::size_t>(s.TotalQuestionsPro)) {
        return fieldError(file, "QuestionAnswers",
                          "has " + std::to_string(s.QuestionAnswers.size()) +
                              " entries; TotalQuestionsPro is " +
                              std::to_string(s.TotalQuestionsPro));
    }
    // Entry i belongs to bank question i + 1, so the message gives both numbers:
    // QuestionAnswers[4] is bank question 5.
    for (std::size_t i = 0; i < s.QuestionAnswers.size(); ++i) {
        if (s.QuestionAnswers[i].empty()) {
            return fieldError(file, "QuestionAnswers[" + std::to_string(i) + "]",
                              "is empty (bank question " + std::to_string(i + 1) + ")");
        }
    }
    return ExamDomainReader::check(s.Domains, s.TotalQuestionsPro, s.ExamQuestions, file);
}

}  // namespace

// Works from the outside in: syntax, top-level shape, repeated keys, unknown keys, the type of
// each field, and last the rules between fields.
platform::Result<SettingsValues> ExamConfigLoader::parse(std::string_view jsonText,
                                                         std::string_view fileName,
                                                         const SettingsValues& base) {
    DuplicateKeys duplicates;
    platform::JsonText::Failure bad;
    std::optional<json> parsed = platform::JsonText::parse(jsonText, bad, duplicates.callback());
    if (!parsed && bad.syntax) {
        return Error{std::string(fileName) + ": malformed JSON at byte " +
                     std::to_string(bad.byte) + ": " + bad.what};
    }
    if (!parsed) {
        // A number too large for a double, for one, is reported as out_of_range.
        return Error{std::string(fileName) + ": malformed JSON: " + bad.what};
    }
    const json& j = *parsed;
    if (!j.is_object()) {
        return Error{std::string(fileName) + ": must hold one JSON object"};
    }
    // Tested only after a successful parse, so malformed JSON is reported first. A key repeated
    // inside a nested object is named without its path.
    if (duplicates.first) {
        return fieldError(fileName, *duplicates.first,
                          "is given more than once; which value counts would be a guess");
    }
    // Overrides go into this copy, so a failure at any later step leaves base unchanged.
    SettingsValues s = base;
    // A misspelt field would otherwise be ignored and the base value used without notice. The four
    // names spelled out here have no entry in the two lookup functions.
    for (const auto& [key, value] : j.items()) {
        (void)value;
        if (!stringField(s, key) && !intField(s, key) && key != "ExamTime" &&
            key != "QuestionAnswers" && key != "AdsEnabled" && key != "Domains") {
            return fieldError(fileName, key, "is not a configuration field");
        }
    }
    for (const char* field : kStringFields) {
        if (auto e = readString(j, fileName, field, *stringField(s, field))) {
            return *e;
        }
    }
    for (const char* field : kIntFields) {
        if (auto e = readInt(j, fileName, field, *intField(s, field))) {
            return *e;
        }
    }
    if (auto e = readFloat(j, fileName, "ExamTime", s.ExamTime)) {
        return *e;
    }
    if (auto e = readBool(j, fileName, "AdsEnabled", s.AdsEnabled)) {
        return *e;
    }
    if (auto e = readKey(j, fileName, s.QuestionAnswers)) {
        return *e;
    }
    if (auto e = ExamDomainReader::read(j, fileName, s.Domains)) {
        return *e;
    }
    // Checked after all overrides because a valid field can clash with a base value: ExamQuestions
    // 90 over a base TotalQuestionsPro of 60 is refused.
    if (auto e = checkInvariants(s, fileName)) {
        return *e;
    }
    return s;
}

platform::Result<SettingsValues> ExamConfigLoader::loadFile(const std::filesystem::path& file,
                                                            const SettingsValues& base) {
    auto text = platform::readWholeFile(file);
    if (!text) {
        return Error{file.string() + ": cannot be read"};
    }
    return parse(*text, file.string(), base);
}

// Without the file, base itself is the result, but it must meet the same rules as a parsed
// configuration; the message then names the path where the file would be.
platform::Result<SettingsValues> ExamConfigLoader::loadContent(
    const std::filesystem::path& contentDir, const SettingsValues& base) {
    std::filesystem::path file = contentDir / std::string(kFileName);
    if (!platform::PosixFiles::exists(file)) {
        if (auto e = checkInvariants(base, file.string())) {
            return *e;
        }
        return base;
    }
    // Tested before the file is opened, so nothing is read through a path that leads elsewhere.
    if (!platform::PosixFiles::resolvesInside(contentDir, file)) {
        return Error{file.string() + ": leads outside the content folder"};
    }
    return loadFile(file, base);
}

}  // namespace exam
