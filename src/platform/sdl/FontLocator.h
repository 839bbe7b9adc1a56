#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

// Finds the UI font (DejaVu Sans) at run time: a file the user named first, then the content
// folder's fonts/, then the usual system font folders. The font is never part of the repo. A
// named file that is missing or no font SDL_ttf can open is warned about and passed over.
class FontLocator {
public:
    static constexpr const char* kFontFileName = "DejaVuSans.ttf";

    static std::optional<std::filesystem::path> find(
        const std::filesystem::path& preferred,
        const std::vector<std::filesystem::path>& extraFolders = {});
    static const std::vector<std::filesystem::path>& systemFolders();
};

}  // namespace platform
