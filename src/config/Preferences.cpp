/*
 * Loads and stores the theme choice as one key of a small JSON object in the data folder. Reading
 * and writing both start from readPreferences, which turns a missing or unusable file into none,
 * so theme falls back to Light and setTheme starts from an empty object. Nothing is cached: theme
 * reads the file again at each call, and applyTo passes its result to the runtime.
 */
#include "config/Preferences.h"

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/DataDirectory.h"
#include "platform/io/JsonText.h"
#include "platform/io/Log.h"

namespace exam {
namespace {

using nlohmann::json;
using platform::Log;

// The names theme accepts are those nameOf gives for these entries. A new choice needs an entry
// here and a case in nameOf, or it would not survive a save and reload.
constexpr Preferences::ThemeChoice kChoices[] = {Preferences::ThemeChoice::Light,
                                                 Preferences::ThemeChoice::Dark,
                                                 Preferences::ThemeChoice::System};

// The file's object; none when there is no file or it cannot be used (logged).
std::optional<json> readPreferences(const platform::DataDirectory& data) {
    // Absence is tested apart from a failed read, so a folder without preferences logs no warning.
    if (!data.exists(Preferences::kFileName)) {
        return std::nullopt;
    }
    const auto bytes = data.read(Preferences::kFileName, Preferences::kMaxBytes);
    if (!bytes) {
        Log::warn("preferences: ignored: " + bytes.error().message);
        return std::nullopt;
    }
    platform::JsonText::Failure failure;
    auto document = platform::JsonText::parse(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), failure);
    // Valid JSON such as [1] is refused too, because setTheme indexes the document by key, which
    // throws on an array.
    if (!document || !document->is_object()) {
        Log::warn("preferences: ignored: not a JSON object" +
                  (failure.what.empty() ? std::string() : ": " + failure.what));
        return std::nullopt;
    }
    return document;
}

}  // namespace

std::string_view Preferences::nameOf(ThemeChoice choice) {
    switch (choice) {
        case ThemeChoice::Dark:
            return "Dark";
        case ThemeChoice::System:
            return "System";
        case ThemeChoice::Light:
            break;
    }
    return "Light";
}

Preferences::ThemeChoice Preferences::theme(const platform::DataDirectory& data) {
    const std::optional<json> document = readPreferences(data);
    if (!document) {
        return ThemeChoice::Light;
    }
    const auto it = document->find("Theme");
    if (it == document->end()) {
        return ThemeChoice::Light;
    }
    for (const ThemeChoice choice : kChoices) {
        // The type test must come first, as get_ref throws on a value that is not a string. The
        // match is exact, so "dark" ends in the warning and Light.
        if (it->is_string() && it->get_ref<const std::string&>() == nameOf(choice)) {
            return choice;
        }
    }
    Log::warn("preferences: Theme ignored: not \"Light\", \"Dark\" or \"System\"");
    return ThemeChoice::Light;
}

platform::Status Preferences::setTheme(platform::DataDirectory& data, ThemeChoice choice) {
    // An unusable file gives none here, so saving replaces it with an object that holds Theme
    // alone.
    json document = readPreferences(data).value_or(json::object());
    document["Theme"] = std::string(nameOf(choice));
    // Kept keys may hold invalid UTF-8, on which dump would throw by default; replace substitutes
    // the bad bytes instead.
    const std::string text = document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    const platform::Status written = data.writeAtomic(
        kFileName, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (!written) {
        Log::error("preferences: not saved: " + written.message());
    }
    return written;
}

void Preferences::applyTo(platform::Runtime& runtime) {
    // Without a data folder service the runtime's theme stays as it is.
    if (const auto* data = runtime.service<platform::DataDirectory>()) {
        runtime.setThemeChoice(theme(*data));
    }
}

}  // namespace exam
