/*
 * Settles on one font path in two stages with different tests. A preferred file must survive a
 * trial opening by SDL_ttf, while a candidate in a folder only has to be a regular file with the
 * fixed name. The trial font is closed again, so a caller gets a path rather than an open font and
 * still has to handle a failure to open it.
 */
#include "platform/sdl/FontLocator.h"

#include <string>
#include <system_error>

#include <SDL_ttf.h>

#include "platform/io/Log.h"

namespace platform {
namespace {

bool isFile(const std::filesystem::path& p) {
    // The error_code overload makes a missing or unreadable path count as "no file" instead of
    // throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// Empty when SDL_ttf opens the file as a font, else its reason.
std::string unusableFont(const std::filesystem::path& file) {
    // SDL_ttf is started on first need and stays started afterwards.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        return std::string("SDL_ttf does not start: ") + TTF_GetError();
    }
    // The size matters only for this trial.
    TTF_Font* font = TTF_OpenFont(file.string().c_str(), 16);
    if (font == nullptr) {
        return TTF_GetError();
    }
    TTF_CloseFont(font);
    return {};
}

}  // namespace

const std::vector<std::filesystem::path>& FontLocator::systemFolders() {
    static const std::vector<std::filesystem::path> folders{"/usr/share/fonts/truetype/dejavu",
                                                            "/usr/share/fonts/TTF",
                                                            "/usr/share/fonts/dejavu",
                                                            "/usr/share/fonts/dejavu-sans-fonts",
                                                            "/usr/local/share/fonts",
                                                            "/usr/share/fonts/truetype",
                                                            "/system/fonts",
                                                            "/Library/Fonts"};
    return folders;
}

std::optional<std::filesystem::path> FontLocator::find(
    const std::filesystem::path& preferred,
    const std::vector<std::filesystem::path>& extraFolders) {
    if (!preferred.empty()) {
        if (!isFile(preferred)) {
            Log::warn("Font file not found: " + preferred.string() + "; using the default font");
        } else if (const std::string why = unusableFont(preferred); !why.empty()) {
            Log::warn("Font file " + preferred.string() + " cannot be used (" + why +
                      "); using the default font");
        } else {
            return preferred;
        }
    }
    // The caller's folders are searched before the system ones, and the first hit ends the search.
    // Both pointers stay valid throughout, as systemFolders() returns a static.
    for (const auto* folders : {&extraFolders, &systemFolders()}) {
        for (const std::filesystem::path& folder : *folders) {
            if (isFile(folder / kFontFileName)) {
                return folder / kFontFileName;
            }
        }
    }
    return std::nullopt;
}

}  // namespace platform
