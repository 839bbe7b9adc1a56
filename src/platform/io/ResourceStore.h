#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Text, pictures and layouts by name from the content folder:
//   text/NAME.txt, images/NAME.png|jpg, layouts/NAME.json, screens/NAME.json.
// Names may hold "/" for sub-folders; a name that could leave the folder is refused and logged.
class ResourceStore {
public:
    explicit ResourceStore(std::filesystem::path contentDir);

    const std::filesystem::path& contentDir() const { return root_; }

    static bool isSafeName(std::string_view name);

    std::optional<std::string> text(std::string_view name) const;
    // theme.json at the package's root: its colours by name; none when the package has none.
    std::optional<std::string> theme() const;
    std::optional<std::filesystem::path> picturePath(std::string_view name) const;
    // The file of a picture for a screen of `pixelsPerUnit` pixels per layout unit: NAME.png,
    // NAME@2x.png or NAME@3x.png (or .jpg), after PictureVariants::choose; ratio is the chosen
    // file's pixels per layout unit.
    struct PictureFile {
        std::filesystem::path path;
        int ratio = 1;
    };
    std::optional<PictureFile> pictureFor(std::string_view name, float pixelsPerUnit) const;
    std::optional<std::string> layout(std::string_view name) const;
    std::optional<std::string> screen(std::string_view name) const;

    // Path of a resource file that exists, or none; logs refusals and misses.
    std::optional<std::filesystem::path> find(std::string_view folder, std::string_view name,
                                              std::string_view extension) const;

private:
    std::optional<std::string> readFile(std::string_view folder, std::string_view name,
                                        std::string_view extension) const;

    std::filesystem::path root_;
};

// Reads a whole file into memory; none when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace platform
