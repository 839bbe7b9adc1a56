/*
 * Maps resource names to files under the content folder and reads them, looking at the disk afresh
 * on each call. Lookups go through find, which checks the name, then that a regular file is there,
 * then where its links lead. find says nothing about an absent file, so callers can probe several
 * extensions or densities and log one miss themselves. The root path is the only state.
 */
#include "platform/io/ResourceStore.h"

#include <system_error>
#include <vector>

#include "platform/io/Log.h"
#include "platform/io/PictureVariants.h"
#include "platform/io/PosixFiles.h"

namespace platform {

ResourceStore::ResourceStore(std::filesystem::path contentDir) : root_(std::move(contentDir)) {}

bool ResourceStore::isSafeName(std::string_view name) {
    // A leading "/" would make the name an absolute path, which replaces the root when joined with
    // it.
    if (name.empty() || name.front() == '/' || name.back() == '/') {
        return false;
    }
    // A NUL would end the path early once it is passed to the system as a C string.
    if (name.find('\0') != std::string_view::npos || name.find('\\') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // For "a/b" the parts are "a" and "b", and start ends at 4, past the size of 3. "a//b" yields
    // an empty part and is refused.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> ResourceStore::find(std::string_view folder,
                                                         std::string_view name,
                                                         std::string_view extension) const {
    if (!isSafeName(name)) {
        Log::warn("Resource name refused: " + std::string(name));
        return std::nullopt;
    }
    // The extension is appended as text, so a dot in the name survives: "v1.2" becomes "v1.2.png".
    std::filesystem::path path = root_ / folder / (std::string(name) + std::string(extension));
    if (!PosixFiles::isRegularFile(path)) {
        return std::nullopt;
    }
    // This has to follow the existence check, since resolvesInside is also false for a missing
    // file, which would then be logged as leading outside.
    if (!PosixFiles::resolvesInside(root_, path)) {
        Log::warn("Resource refused: " + path.string() + " leads outside the content folder");
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> ResourceStore::readFile(std::string_view folder, std::string_view name,
                                                   std::string_view extension) const {
    auto path = find(folder, name, extension);
    if (!path) {
        // find has already logged a refused name.
        if (isSafeName(name)) {
            Log::warn("Resource missing: " + std::string(folder) + "/" + std::string(name) +
                      std::string(extension));
        }
        return std::nullopt;
    }
    auto content = readWholeFile(*path);
    if (!content) {
        Log::warn("Resource unreadable: " + path->string());
    }
    return content;
}

std::optional<std::string> ResourceStore::text(std::string_view name) const {
    return readFile("text", name, ".txt");
}

std::optional<std::string> ResourceStore::theme() const {
    // A package may have no theme, so this silent probe comes first; readFile alone would log a
    // miss.
    if (!find("", "theme", ".json")) {
        return std::nullopt;
    }
    return readFile("", "theme", ".json");
}

std::optional<std::filesystem::path> ResourceStore::picturePath(std::string_view name) const {
    if (auto png = find("images", name, ".png")) {
        return png;
    }
    if (auto jpg = find("images", name, ".jpg")) {
        return jpg;
    }
    if (isSafeName(name)) {
        Log::warn("Resource missing: images/" + std::string(name));
    }
    return std::nullopt;
}

std::optional<ResourceStore::PictureFile> ResourceStore::pictureFor(std::string_view name,
                                                                    float pixelsPerUnit) const {
    // A name that carries its own suffix, such as "icon@2x", asks for exactly that file and gets
    // ratio 1, with no search for other densities.
    if (!isSafeName(name) || PictureVariants::split(name).ratio != 1) {
        auto path = picturePath(name);
        return path ? std::optional<PictureFile>(PictureFile{*path, 1}) : std::nullopt;
    }
    std::vector<PictureFile> present;
    // Counting upwards gives choose the ascending list it needs. With only ratios 1 and 3 present,
    // a screen of 2 pixels per unit gets the file of ratio 3.
    for (int ratio = 1; ratio <= PictureVariants::kMaxRatio; ++ratio) {
        const std::string stem = PictureVariants::stem(name, ratio);
        auto path = find("images", stem, ".png");
        if (!path) {
            path = find("images", stem, ".jpg");
        }
        if (path) {
            present.push_back({*path, ratio});
        }
    }
    if (present.empty()) {
        Log::warn("Resource missing: images/" + std::string(name));
        return std::nullopt;
    }
    std::vector<int> ratios;
    for (const PictureFile& file : present) {
        ratios.push_back(file.ratio);
    }
    const int chosen = PictureVariants::choose(pixelsPerUnit, ratios);
    for (PictureFile& file : present) {
        if (file.ratio == chosen) {
            return std::move(file);
        }
    }
    return std::nullopt;
}

std::optional<std::string> ResourceStore::layout(std::string_view name) const {
    return readFile("layouts", name, ".json");
}

std::optional<std::string> ResourceStore::screen(std::string_view name) const {
    return readFile("screens", name, ".json");
}

// Takes a full path, so none of find's name and link checks apply here.
std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    return PosixFiles::readWholeFile(path);
}

}  // namespace platform
