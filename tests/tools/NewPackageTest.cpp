/*
 * Creates a new exam package in a temporary folder and takes it through a full lint run and then a
 * short play in the app, by taps and a drag. Creation has to come first, since both the lint and
 * the harness read the folder it fills. A second test checks that creation refuses a folder that
 * already holds a file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>

#include "app/AppBehaviours.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "support/Harness.h"
#include "support/TempDir.h"
#include "tools/ContentLint.h"
#include "tools/NewPackage.h"

namespace exam {
namespace {

using testing_support::Harness;
using testing_support::HarnessOptions;
using testing_support::TempDir;

// An author's first step: the package "new" makes lints clean and plays in the app.
TEST(NewPackage, LintsCleanAndOpensInTheApp) {
    // Declared before the app, so it is destroyed after it and the folder outlives its reader.
    TempDir work;
    const std::filesystem::path dir = work.path() / "mine";
    ASSERT_TRUE(NewPackage::create({dir, EXAM_CONTENT_DIR, "MINE"}).ok());

    platform::BehaviourRegistry registry;
    registerAppBehaviours(registry);
    const LintReport report = ContentLint(dir, registry).run();
    // The two warnings expected below are in this same report, so warnings alone leave it ok.
    EXPECT_TRUE(report.ok());
    std::vector<std::string> warnings;
    for (const LintProblem& problem : report.problems) {
        warnings.push_back(ContentLint::format(problem));
    }
    // A new package has no store ids of its own: lint says so, and the app shows no store link.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "exam.json: warning: StoreAppId: not set, so the start screen shows "
                            "no Rate this app button",
                            "exam.json: warning: StorePublisherName: not set, so the start screen "
                            "shows no More exams button"}));
    EXPECT_EQ(report.questions, 3);
    EXPECT_EQ(report.dragQuestions, 1u);

    HarnessOptions options;
    options.contentDir = dir;
    Harness app(options);
    ASSERT_TRUE(app.opened().ok()) << app.opened().message();
    ASSERT_TRUE(app.tap("ShowPracticeUI"));
    app.waitSeconds(0.4);
    ASSERT_TRUE(app.tap("NewPractice"));
    app.waitSeconds(4);
    EXPECT_EQ(app.text("QuestionCount"), "1/3");
    EXPECT_EQ(app.text("Answer1"), "B. Red");
    ASSERT_TRUE(app.tap("last"));
    app.waitSeconds(0.5);
    EXPECT_EQ(app.text("QuestionCount"), "3/3");
    // The drag question is the last of the three, so the drag has to come after the jump to that
    // page.
    EXPECT_TRUE(app.drag("B", "Field (0)"));
}

TEST(NewPackage, RefusesAFolderThatHoldsFiles) {
    TempDir work;
    work.write("used/keep.txt", "mine");
    const auto made = NewPackage::create({work.path() / "used", EXAM_CONTENT_DIR, "MINE"});
    EXPECT_FALSE(made.ok());
    // The end of the path is enough here, so the name of the temporary folder does not matter.
    EXPECT_NE(made.message().find("used: already exists"), std::string::npos) << made.message();
}

}  // namespace
}  // namespace exam
