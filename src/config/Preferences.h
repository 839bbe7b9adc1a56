#pragma once

#include <string_view>

#include "platform/io/Result.h"
#include "platform/runtime/Runtime.h"

namespace platform {
class DataDirectory;
}

namespace exam {

// What the user chose that is not part of an attempt, kept in the data folder's "preferences"
// file: {"Theme": "Light" | "Dark" | "System"}. The name holds neither attempt word, so no list,
// history or numbering of attempts ever takes it. A missing, broken or hostile file reads as
// the defaults, with a log line; other keys of the file are kept when it is written.
class Preferences {
public:
    static constexpr std::string_view kFileName = "preferences";
    static constexpr std::size_t kMaxBytes = 16 * 1024;
    using ThemeChoice = platform::Runtime::ThemeChoice;

    static ThemeChoice theme(const platform::DataDirectory& data);
    static platform::Status setTheme(platform::DataDirectory& data, ThemeChoice choice);
    // Shows the theme the data folder's preferences name (at start, before the first frame).
    static void applyTo(platform::Runtime& runtime);

    static std::string_view nameOf(ThemeChoice choice);
};

}  // namespace exam
