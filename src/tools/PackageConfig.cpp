/*
 * Reads the exam configuration for the lint, so that a refused file can still be checked further.
 * read() keeps the raw text, tries the app's own loader and, if that refuses, picks the bank name,
 * question count and key out of the JSON itself. lineOf() and lineOfField() later search the kept
 * text to give a message its line.
 */
#include "tools/PackageConfig.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include <nlohmann/json.hpp>

#include "config/ExamConfigLoader.h"
#include "platform/io/ResourceStore.h"

namespace exam {
namespace {

using nlohmann::json;

// Bounds the count before it is narrowed to 32 bits and used to size the key.
constexpr std::int64_t kMaxQuestions = 1'000'000;

std::size_t lineAt(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// The values a refused file still gives, laid over the defaults; false when it does not tell
// the bank or its size.
bool usableValues(std::string_view text, SettingsValues& values) {
    json j;
    try {
        j = json::parse(text.begin(), text.end());
    } catch (const json::exception&) {
        return false;
    }
    if (!j.is_object()) {
        return false;
    }
    // An absent field keeps its default, while one of the wrong type makes the whole file
    // unusable.
    if (auto it = j.find("ExamName"); it != j.end()) {
        if (!it->is_string()) {
            return false;
        }
        values.ExamName = it->get<std::string>();
    }
    if (auto it = j.find("TotalQuestionsPro"); it != j.end()) {
        // Anything but an integer becomes 0 and is refused by the range test below.
        const auto total = it->is_number_integer() ? it->get<std::int64_t>() : 0;
        if (total < 1 || total > kMaxQuestions) {
            return false;
        }
        values.TotalQuestionsPro = static_cast<std::int32_t>(total);
    }
    std::vector<std::string> key;
    if (auto it = j.find("QuestionAnswers"); it != j.end() && it->is_array()) {
        for (const json& entry : *it) {
            // An entry that is not a string holds its place as an empty one, so that entry i still
            // belongs to question i + 1.
            key.push_back(entry.is_string() ? entry.get<std::string>() : std::string());
        }
    }  // a missing key stays empty: nothing to compare with
    // The key gets one entry per question: with a total of 5, a key of 3 gains two empty entries
    // and a key of 7 loses its last two.
    key.resize(static_cast<std::size_t>(values.TotalQuestionsPro));
    values.QuestionAnswers = std::move(key);
    return true;
}

}  // namespace

PackageConfig PackageConfig::read(const std::filesystem::path& contentDir) {
    PackageConfig config;
    const std::filesystem::path file = contentDir / std::string(ExamConfigLoader::kFileName);
    std::error_code ec;
    config.fileExists = std::filesystem::exists(file, ec);
    if (config.fileExists) {
        // A file that cannot be read gives empty text, in which no field is found and lines come
        // out as 0.
        config.text = platform::readWholeFile(file).value_or(std::string());
    }
    auto loaded = ExamConfigLoader::loadContent(contentDir);
    if (loaded) {
        config.settings = std::move(loaded).value();
        return config;
    }
    // `refusal` is set whenever the loader fails, `unusable` only when the bank or its size cannot
    // be told either. In that case `settings` may already hold the file's ExamName.
    config.refusal = loaded.error().message;
    if (!usableValues(config.text, config.settings)) {
        config.unusable = config.refusal;
    }
    return config;
}

// Takes the first place where the quoted name is followed by a colon, so a string value with the
// same text is passed over. Nesting is not looked at.
std::size_t PackageConfig::lineOfField(std::string_view field) const {
    const std::string quoted = "\"" + std::string(field) + "\"";
    for (std::size_t at = text.find(quoted); at != std::string::npos;
         at = text.find(quoted, at + 1)) {
        std::size_t next = at + quoted.size();
        while (next < text.size() && (text[next] == ' ' || text[next] == '\t' ||
                                      text[next] == '\r' || text[next] == '\n')) {
            ++next;
        }
        if (next < text.size() && text[next] == ':') {
            return lineAt(text, at);
        }
    }
    return 0;
}

std::size_t PackageConfig::lineOf(std::string_view message) const {
    // nlohmann's syntax errors say "at line L, column C".
    if (const auto at = message.find("at line "); at != std::string_view::npos) {
        std::size_t line = 0;
        const char* begin = message.data() + at + 8;
        const auto [end, error] = std::from_chars(begin, message.data() + message.size(), line);
        if (error == std::errc{} && end != begin) {
            return line;
        }
    }
    // The loader's refusals read "FILE: FIELD: what" or "FILE: FIELD[i]: what".
    const std::string prefix = std::string(ExamConfigLoader::kFileName) + ": ";
    const auto start = message.find(prefix);
    if (start == std::string_view::npos) {
        return 0;
    }
    std::string_view rest = message.substr(start + prefix.size());
    // Cuts at the colon or the index, so "QuestionAnswers[2]: what" gives the line of the key
    // "QuestionAnswers", not that of the entry.
    const std::size_t end = rest.find_first_of(":[");
    return end == std::string_view::npos ? 0 : lineOfField(rest.substr(0, end));
}

}  // namespace exam
