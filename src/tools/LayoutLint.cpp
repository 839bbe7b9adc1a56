/*
 * Builds the files under screens/ and layouts/ with one shared palette and gathers the defects
 * into a single result instead of stopping at the first. run() loads the theme, then builds file
 * by file; build() adds problems and picture names and, through collectTemplates(), the templates
 * in use. Those templates and the required screens are compared with the files present only after
 * the last build, because a layout may name one that comes later in the list.
 */
#include "tools/LayoutLint.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <system_error>

#include "platform/io/PosixFiles.h"
#include "platform/io/ResourceStore.h"
#include "platform/render/Palette.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourType.h"
#include "platform/runtime/LayoutBuild.h"
#include "platform/runtime/Template.h"
#include "platform/ui/Element.h"
#include "tools/JsonLines.h"

namespace exam {
namespace {

namespace fs = std::filesystem;

// Both the folders to search and the first part of the relative names that run() compares.
constexpr const char* kFolders[] = {"screens", "layouts"};

// The line nlohmann's syntax errors give ("at line L, column C"), 0 for none.
std::size_t syntaxErrorLine(const std::string& message) {
    const auto at = message.find("at line ");
    if (at == std::string::npos) {
        return 0;
    }
    std::size_t line = 0;
    // Skips the 8 characters of "at line " to stand on the first digit.
    const char* begin = message.data() + at + 8;
    const auto [end, error] = std::from_chars(begin, message.data() + message.size(), line);
    return error == std::errc{} && end != begin ? line : 0;
}

// LintProblem carries the file in a field of its own, so the loader's prefix would show it twice.
// Taking it off also puts the JSON pointer at the start of the message, where
// JsonLines::lineOfMessage() expects it.
std::string withoutPrefix(const std::string& message, const std::string& file) {
    const std::string prefix = file + ": ";
    return message.starts_with(prefix) ? message.substr(prefix.size()) : message;
}

}  // namespace

// The registry is kept by reference and must outlive this object.
LayoutLint::LayoutLint(fs::path contentDir, const platform::BehaviourRegistry& registry)
    : contentDir_(std::move(contentDir)), registry_(registry) {}

LayoutLint::Result LayoutLint::run() const {
    Result result;
    std::vector<TemplateUse> templates;
    const platform::Palette palette = themePalette(result);
    const std::vector<fs::path> all = files(result);
    std::set<std::string> present;
    for (const fs::path& file : all) {
        // generic_string() writes forward slashes on every platform, which the look-ups of
        // "screens/..." and "layouts/..." below rely on. A file counts as present even when it
        // does not build, so it is not reported as missing too.
        present.insert(file.lexically_relative(contentDir_).generic_string());
        build(file, palette, result, templates);
    }
    for (const char* screen : kScreens) {
        const std::string file = "screens/" + std::string(screen) + ".json";
        if (!present.contains(file)) {
            result.problems.push_back({file, 0, "missing; the app opens this screen"});
        }
    }
    std::set<std::string> reported;
    for (const TemplateUse& use : templates) {
        const std::string file = "layouts/" + use.layout + ".json";
        // A missing layout is reported once, with the first user found; insert() runs only for a
        // missing one and tells whether it is new.
        if (!present.contains(file) && reported.insert(file).second) {
            const std::string problem = platform::ResourceStore::isSafeName(use.layout)
                                            ? "missing; " + use.usedBy + " clones it"
                                            : "cannot name a layout; " + use.usedBy + " names it";
            result.problems.push_back({file, 0, problem});
        }
    }
    return result;
}

// A folder that does not exist adds nothing here; the screens and templates it should hold are
// then reported by run(). Files are taken whatever their extension, so a stray one is built as a
// layout too.
std::vector<fs::path> LayoutLint::files(Result& result) const {
    std::vector<fs::path> found;
    for (const char* folder : kFolders) {
        const fs::path dir = contentDir_ / folder;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) {
            continue;
        }
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec)) {
                found.push_back(it->path());
            }
        }
        if (ec) {
            result.problems.push_back({folder, 0, "cannot be listed: " + ec.message()});
        }
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(found.begin(), found.end());
    return found;
}

// The package's colour names; without theme.json only literal colours are known.
platform::Palette LayoutLint::themePalette(Result& result) const {
    platform::Palette palette;
    const fs::path file = contentDir_ / "theme.json";
    if (!platform::PosixFiles::isRegularFile(file)) {
        return palette;
    }
    const auto text = platform::readWholeFile(file);
    if (!text) {
        result.problems.push_back({"theme.json", 0, "cannot be read"});
        return palette;
    }
    // A refused theme is reported, yet the palette is still returned, so that the layouts are
    // checked in the same run.
    if (const platform::Status loaded = palette.load(*text); !loaded) {
        result.problems.push_back({"theme.json", 0, withoutPrefix(loaded.message(), "theme.json")});
    }
    return palette;
}

void LayoutLint::build(const fs::path& file, const platform::Palette& palette, Result& result,
                       std::vector<TemplateUse>& templates) const {
    const std::string relative = file.lexically_relative(contentDir_).generic_string();
    const auto text = platform::readWholeFile(file);
    if (!text) {
        result.problems.push_back({relative, 0, "cannot be read"});
        return;
    }
    platform::LayoutContext context;
    context.registry = &registry_;
    context.palette = &palette;
    context.strictColours = true;
    // Notes the name and hands back no picture: the pictures are checked by the caller of run().
    // The lambda holds `relative` and `result` by reference, so it is good only during this call.
    // Names met before a build fails stay in the list.
    context.picture = [&](std::string_view name) -> std::shared_ptr<platform::Picture> {
        result.pictures.push_back({relative, std::string(name)});
        return nullptr;
    };
    auto root = platform::LayoutBuild::buildAll(relative, *text, context);
    if (!root) {
        const std::string& message = root.error().message;
        const std::size_t syntaxLine = syntaxErrorLine(message);
        // A syntax error tells its own line. Other refusals are searched for a leading JSON
        // pointer, and the line is 0 when there is neither.
        const std::size_t line =
            syntaxLine > 0 ? syntaxLine
                           : JsonLines::lineOfMessage(*text, withoutPrefix(message, relative));
        result.problems.push_back({relative, line, withoutPrefix(message, relative)});
        return;
    }
    // Reached only by a file that built, so the count leaves out the refused ones.
    ++result.files;
    collectTemplates(**root, relative, result, templates);
}

// Walks the element tree depth first, parents before children, and reads the template fields of
// the behaviours through their type's field list. A new behaviour is therefore covered as soon as
// its type lists its fields.
void LayoutLint::collectTemplates(const platform::Element& element, const std::string& file,
                                  Result& result, std::vector<TemplateUse>& templates) {
    for (const auto& component : element.components()) {
        auto* behaviour = dynamic_cast<platform::Behaviour*>(component.get());
        if (behaviour == nullptr) {
            continue;
        }
        const platform::BehaviourType& type = behaviour->type();
        for (const platform::FieldInfo& field : type.fields()) {
            if (field.kind != platform::FieldKind::Template || !field.address) {
                continue;
            }
            const auto* used = static_cast<const platform::Template*>(field.address(*behaviour));
            const std::string usedBy = type.name() + "." + field.name + " in " + file;
            // An empty template is a defect of this file and is reported at once. One that names a
            // layout is noted for run() to look up; one that is not empty but names no layout
            // needs no file.
            if (used->empty()) {
                result.problems.push_back(
                    {file, 0,
                     "the element \"" + element.name() + "\": " + type.name() + "." + field.name +
                         " names no template; what it shows would be missing"});
            } else if (!used->layout.empty()) {
                templates.push_back({used->layout, usedBy});
            }
        }
    }
    for (const auto& child : element.children()) {
        collectTemplates(*child, file, result, templates);
    }
}

}  // namespace exam
