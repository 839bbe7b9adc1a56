#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/Result.h"
#include "platform/render/Geometry.h"

namespace platform {

enum class Theme { Light, Dark };

// The colours of a content package by name (theme.json: a "Light" and a "Dark" table of
// "name": "#RRGGBB[AA]"), one table shown at a time. A named colour is a Color whose slot
// stands for its name; whoever paints resolves it against the theme shown, so that switching
// the theme changes every colour on screen without rebuilding anything.
class Palette {
public:
    static constexpr std::size_t kMaxNames = 1024;
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;

    // The slot of a name, the same for the life of the process (names are few: those of the
    // theme file and of the code).
    static std::uint16_t slotOf(std::string_view name);
    static const std::string& nameOf(std::uint16_t slot);
    // A colour for code to use by name: fallback where no theme gives the name.
    static Color named(std::string_view name, Color fallback);
    static std::optional<Color> parseHex(std::string_view text);

    // Replaces the tables with the file's; on a refusal (with the reason) they stay empty.
    Status load(std::string_view jsonText);
    bool empty() const { return names_.empty(); }
    const std::vector<std::string>& names() const { return names_; }
    bool has(std::string_view name) const;
    // The name's colour with its slot, r, g, b and a those of the theme shown.
    std::optional<Color> find(std::string_view name) const;
    // A name absent from the dark table takes the light one's colour.
    std::optional<Color> colorIn(Theme theme, std::string_view name) const;

    Theme theme() const { return theme_; }
    void setTheme(Theme theme) { theme_ = theme; }
    // What a painter draws for c in the theme shown: a literal colour (slot 0).
    Color resolve(Color c) const;

private:
    const std::optional<Color>* entry(Theme theme, std::uint16_t slot) const;

    std::vector<std::string> names_;
    std::vector<std::optional<Color>> light_;  // by slot
    std::vector<std::optional<Color>> dark_;
    Theme theme_ = Theme::Light;
};

}  // namespace platform
