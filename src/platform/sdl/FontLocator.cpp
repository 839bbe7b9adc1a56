#include "platform/sdl/FontLocator.h"

#include <system_error>

#include "platform/io/Log.h"

namespace platform {
namespace {

bool isFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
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
        if (isFile(preferred)) {
            return preferred;
        }
        Log::warn("Font file not found: " + preferred.string());
    }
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
