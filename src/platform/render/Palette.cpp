/*
 * Turns theme JSON into colours that are looked up by a small slot number. One table for the whole
 * process gives each name its slot, and a palette keeps its light and dark colours in vectors
 * indexed by it. Loading fills local tables and moves them into the palette once every entry has
 * passed. Lookups by name return a colour that carries its slot, and resolve later swaps that slot
 * for the colour of the current theme.
 */
#include "platform/render/Palette.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/io/JsonText.h"

namespace platform {
namespace {

// The two members mirror each other: names[slot] is the name that slots maps to that slot. Entries
// are only added, so a slot never changes its meaning. The transparent std::less<> lets find take
// a string_view without building a string.
struct SlotTable {
    std::vector<std::string> names{""};  // slot 0: no name
    std::map<std::string, std::uint16_t, std::less<>> slots;
};

SlotTable& slotTable() {
    // Built on first use, so code that names a colour during static initialisation finds the table
    // ready.
    static SlotTable table;
    return table;
}

int hexDigit(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

bool isColourName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
}

}  // namespace

std::uint16_t Palette::slotOf(std::string_view name) {
    SlotTable& table = slotTable();
    if (const auto it = table.slots.find(name); it != table.slots.end()) {
        return it->second;
    }
    // Slot 0 is counted in names, so the last slot handed out is 0xFFFF; one more would wrap to 0
    // in the cast.
    if (table.names.size() > 0xFFFF) {
        return 0;  // no room: treated as a literal colour
    }
    const auto slot = static_cast<std::uint16_t>(table.names.size());
    table.names.emplace_back(name);
    table.slots.emplace(std::string(name), slot);
    return slot;
}

const std::string& Palette::nameOf(std::uint16_t slot) {
    const SlotTable& table = slotTable();
    return slot < table.names.size() ? table.names[slot] : table.names[0];
}

Color Palette::named(std::string_view name, Color fallback) {
    fallback.slot = slotOf(name);
    return fallback;
}

std::optional<Color> Palette::parseHex(std::string_view s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
        return std::nullopt;
    }
    // Alpha stays 1 when only six digits are given. "#FF8000" is read at i = 1, 3 and 5, filling
    // parts 0, 1 and 2 with 1.0, 128/255 and 0.
    float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1; i + 1 < s.size(); i += 2) {
        const int high = hexDigit(s[i]);
        const int low = hexDigit(s[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        parts[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

Status Palette::load(std::string_view jsonText) {
    names_.clear();
    light_.clear();
    dark_.clear();
    if (jsonText.size() > kMaxFileBytes) {
        return Error{"theme.json: larger than " + std::to_string(kMaxFileBytes) + " bytes"};
    }
    JsonText::Failure failure;
    const auto document = JsonText::parse(jsonText, failure);
    if (!document) {
        return Error{"theme.json: malformed JSON: " + failure.what};
    }
    if (!document->is_object()) {
        return Error{"theme.json: must be an object with \"Light\" and \"Dark\""};
    }
    for (auto it = document->begin(); it != document->end(); ++it) {
        if (it.key() != "Light" && it.key() != "Dark") {
            return Error{"theme.json: unknown key \"" + it.key() + "\""};
        }
    }
    std::vector<std::string> names;
    std::vector<std::optional<Color>> light;
    std::vector<std::optional<Color>> dark;
    // Light has to come first, because the Dark pass checks its names against those gathered from
    // Light. That also lets the kMaxNames test in the Light pass bound both tables.
    for (const char* table : {"Light", "Dark"}) {
        const auto found = document->find(table);
        if (found == document->end() || !found->is_object()) {
            return Error{std::string("theme.json: /") + table + ": must be an object of colours"};
        }
        for (auto it = found->begin(); it != found->end(); ++it) {
            const std::string where = std::string("theme.json: /") + table + "/" + it.key();
            if (!isColourName(it.key())) {
                return Error{where + ": a colour name is letters, digits, '-', '_' and '.'"};
            }
            const auto colour = it->is_string() ? parseHex(it->get<std::string>()) : std::nullopt;
            if (!colour) {
                return Error{where + ": must be \"#RRGGBB\" or \"#RRGGBBAA\""};
            }
            if (std::string_view(table) == "Dark" &&
                std::find(names.begin(), names.end(), it.key()) == names.end()) {
                return Error{where + ": not in the light palette"};
            }
            if (std::string_view(table) == "Light") {
                if (names.size() >= kMaxNames) {
                    return Error{"theme.json: more than " + std::to_string(kMaxNames) + " colours"};
                }
                names.push_back(it.key());
            }
            const std::uint16_t slot = slotOf(it.key());
            auto& into = std::string_view(table) == "Light" ? light : dark;
            if (into.size() <= slot) {
                // Slots are shared with names from code and other palettes, so a table can have
                // gaps. If the first name has slot 7, the vector grows to 8 entries and 0 to 6
                // stay empty.
                into.resize(slot + 1U);
            }
            into[slot] = *colour;
        }
    }
    names_ = std::move(names);
    light_ = std::move(light);
    dark_ = std::move(dark);
    return {};
}

// Tries the dark table only for the dark theme, then falls back to the light one; null when
// neither has the slot. The pointer leads into the palette's own vectors, so it must not be kept
// across a load.
const std::optional<Color>* Palette::entry(Theme theme, std::uint16_t slot) const {
    if (theme == Theme::Dark && slot < dark_.size() && dark_[slot]) {
        return &dark_[slot];
    }
    if (slot < light_.size() && light_[slot]) {
        return &light_[slot];
    }
    return nullptr;
}

bool Palette::has(std::string_view name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

std::optional<Color> Palette::colorIn(Theme theme, std::string_view name) const {
    // Checked before slotOf, which would otherwise give an unknown name a slot for good. It also
    // makes the dereference below valid, since load stores a light colour for every name it lists.
    if (!has(name)) {
        return std::nullopt;
    }
    const std::uint16_t slot = slotOf(name);
    Color c = **entry(theme, slot);
    c.slot = slot;
    return c;
}

std::optional<Color> Palette::find(std::string_view name) const {
    return colorIn(theme_, name);
}

Color Palette::resolve(Color c) const {
    if (c.slot == 0) {
        return c;
    }
    const auto* found = entry(theme_, c.slot);
    // A slot this palette does not define keeps the r, g, b and a that came with c. Clearing the
    // slot afterwards makes a second resolve leave the colour alone.
    Color out = found != nullptr ? **found : c;
    out.slot = 0;
    return out;
}

}  // namespace platform
