/*
 * Changes the images of a copied exam and compares the lint's formatted lines with the expected
 * ones. A test hands problemsAfter a small change; it copies the content, applies the change and
 * runs either the variant check by itself or the full lint. The rule under test is that a picture
 * named with @2x or @3x needs the picture without that suffix beside it and must measure that many
 * times its pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/AppRegistry.h"
#include "support/TempDir.h"
#include "tools/ContentLint.h"
#include "tools/PictureVariantLint.h"

namespace exam {
namespace {

namespace fs = std::filesystem;

// The variant problems only, or (whole) every problem of a full lint run.
std::vector<std::string> problemsAfter(const std::function<void(const fs::path&)>& change,
                                       bool whole = false) {
    // A fresh copy for each call, so one case's change reaches neither the next case nor the
    // bundled content.
    testing_support::TempDir temp;
    const fs::path content = temp.path() / "content";
    fs::copy(EXAM_CONTENT_DIR, content, fs::copy_options::recursive);
    change(content / "images");
    const platform::BehaviourRegistry& registry = testing_support::appRegistry();
    std::vector<std::string> lines;
    for (const LintProblem& problem : whole ? ContentLint(content, registry).run().problems
                                            : PictureVariantLint::check(content)) {
        lines.push_back(ContentLint::format(problem));
    }
    return lines;
}

TEST(PictureVariantLint, DensityVariantsNeedTheirOneTimesPictureAndItsSizeTimesTheRatio) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> change;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases{
        {"the sample exam as it is", [](const fs::path&) {}, {}},
        {"a variant beside a 1x JPEG",
         [](const fs::path& images) { fs::rename(images / "Q3-1.png", images / "Q3-1.jpg"); },
         {}},
        {"a name that only looks like a variant",
         [](const fs::path& images) {
             // Both files are plain copies of the 1x picture. Taken for a 4x variant, the first
             // would be reported for its size.
             fs::copy_file(images / "Q3-1.png", images / "Q3-1@4x.png");
             fs::copy_file(images / "Q3-1.png", images / "Q3-1@x.png");
         },
         {}},
        {"a variant without its 1x picture",
         [](const fs::path& images) { fs::remove(images / "icon-back.png"); },
         {"images/icon-back@2x.png: a 2x variant without images/icon-back.png or .jpg, "
          "whose size the app lays out",
          "images/icon-back@3x.png: a 3x variant without images/icon-back.png or .jpg, "
          "whose size the app lays out"}},
        {"a variant of the wrong size",
         [](const fs::path& images) {
             // The 3x file of 288 pixels takes the place of the 2x one, where 2 * 96 = 192 is
             // expected. Without overwrite_existing the copy would throw, because the target
             // exists.
             fs::copy_file(images / "icon-back@3x.png", images / "icon-back@2x.png",
                           fs::copy_options::overwrite_existing);
         },
         {"images/icon-back@2x.png: 288 x 288 pixels, not 2 times the 96 x 96 of "
          "icon-back.png"}},
    };
    for (const Case& c : cases) {
        // The whole lists are compared, so an extra problem or another order fails as well.
        EXPECT_EQ(problemsAfter(c.change), c.problems) << c.what;
    }
}

TEST(PictureVariantLint, APictureShippedOnlyAsAVariantIsMissingForTheBank) {
    const auto problems =
        problemsAfter([](const fs::path& images) { fs::remove(images / "Q3-1.png"); }, true);
    // Ends the test on another count, so that the two reads by index stay in range.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("question image \"Q3-1\" not found"), std::string::npos);
    EXPECT_NE(problems[1].find("images/Q3-1@2x.png: a 2x variant without"), std::string::npos);
}

}  // namespace
}  // namespace exam
