#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/ContentLint.h"

namespace platform {
class BehaviourRegistry;
class Palette;
class Element;
}  // namespace platform

namespace exam {

// The screens and layouts of a content folder built as the app builds them: every file under
// screens/ and layouts/ goes through the app's layout loader with the app's behaviour
// registry, so an unknown component type, a wrong field type or a broken reference is refused
// with the loader's own message. The templates the built behaviours name must exist, and the
// screens the app opens must be there. Pictures the layouts name are listed for the caller to
// check.
class LayoutLint {
public:
    struct PictureUse {
        std::string file;     // the layout, relative to the content folder
        std::string picture;  // the resource name
    };
    struct Result {
        std::vector<LintProblem> problems;
        std::vector<PictureUse> pictures;
        std::size_t files = 0;  // files that built
    };

    // The screens the app opens by name.
    static constexpr const char* kScreens[] = {"start", "practice"};

    LayoutLint(std::filesystem::path contentDir, const platform::BehaviourRegistry& registry);

    Result run() const;

private:
    struct TemplateUse {
        std::string layout;
        std::string usedBy;  // "QuestionPage.questionTextTemplate in screens/practice.json"
    };

    std::vector<std::filesystem::path> files(Result& result) const;
    platform::Palette themePalette(Result& result) const;
    void build(const std::filesystem::path& file, const platform::Palette& palette, Result& result,
               std::vector<TemplateUse>& templates) const;
    static void collectTemplates(const platform::Element& element, const std::string& file,
                                 Result& result, std::vector<TemplateUse>& templates);

    std::filesystem::path contentDir_;
    const platform::BehaviourRegistry& registry_;
};

}  // namespace exam
