// Plays the screenshot tour at the screen shapes users have (phones from 9:16 to 9:20,
// tablets both ways, a desktop window) and checks the geometry of every screen state the tour
// photographs: every control reachable by a finger, no text over text, nothing past the edge.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/GeometryCheck.h"
#include "platform/script/RuntimeScriptHost.h"
#include "platform/script/ScriptParser.h"
#include "platform/script/ScriptRunner.h"
#include "platform/ui/Label.h"
#include "practice/GameControl.h"
#include "support/Harness.h"
#include "support/ScreenQueries.h"
#include "support/TextLines.h"

namespace {

namespace fs = std::filesystem;
using testing_support::bundledAt;
using testing_support::Harness;
using testing_support::joined;
using testing_support::readFile;

const fs::path kSource{EXAM_SOURCE_DIR};

// Checks the screen where the tour would take a picture, instead of taking it.
class CheckingHost : public platform::RuntimeScriptHost {
public:
    CheckingHost(platform::Runtime& runtime, double frameSeconds)
        : RuntimeScriptHost(runtime, frameSeconds), runtime_(runtime) {}

    bool saveScreenshot(const fs::path& pngFile) override {
        for (const std::string& problem : platform::GeometryCheck::run(runtime_)) {
            problems.push_back(pngFile.filename().string() + ": " + problem);
        }
        ++states;
        return true;
    }

    std::vector<std::string> problems;
    int states = 0;

private:
    platform::Runtime& runtime_;
};

struct Shape {
    int width;
    int height;
    float dpi;
};

class ScreenGeometry : public testing::TestWithParam<Shape> {};

TEST_P(ScreenGeometry, EveryStateOfTheTourHolds) {
    const Shape shape = GetParam();
    Harness app(bundledAt(shape.width, shape.height, shape.dpi));
    ASSERT_TRUE(app.opened()) << app.opened().message();
    const auto script =
        platform::ScriptParser::parse(readFile(kSource / "scripts/screenshots/tour.script"));
    ASSERT_TRUE(script) << script.error().message;
    CheckingHost host(app.runtime(), app.backend().frameSeconds());
    platform::ScriptRunner runner(host, app.dataDir() / "shots");
    const platform::Status played = runner.run(*script);
    EXPECT_TRUE(played) << played.message();
    EXPECT_GE(host.states, 15);
    std::string all;
    for (const std::string& p : host.problems) {
        all += p + "\n";
    }
    EXPECT_TRUE(host.problems.empty()) << host.problems.size() << " problems:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenGeometry,
                         testing::Values(Shape{720, 1600, 270.0f}, Shape{1080, 1920, 400.0f},
                                         Shape{1080, 2400, 400.0f}, Shape{1440, 3200, 515.0f},
                                         Shape{1536, 2048, 264.0f}, Shape{2048, 1536, 264.0f},
                                         Shape{1280, 800, 120.0f}, Shape{480, 480, 96.0f}),
                         [](const testing::TestParamInfo<Shape>& shape) {
                             return std::to_string(shape.param.width) + "x" +
                                    std::to_string(shape.param.height);
                         });

// On page 3 of a new practice attempt, which shows an exhibit.
void openPictureQuestion(Harness& app) {
    ASSERT_TRUE(app.tap("ShowPracticeUI"));
    app.waitSeconds(0.4);
    ASSERT_TRUE(app.tap("NewPractice"));
    app.waitSeconds(4.0);
    ASSERT_TRUE(app.tap("forward"));
    ASSERT_TRUE(app.tap("forward"));
    app.waitSeconds(0.5);
    ASSERT_NE(app.find("QuestionImage"), nullptr);
}

TEST(ScreenGeometry, ThePageIsLaidOutAgainWhenTheScreenTurnsOrResizes) {
    Harness app(bundledAt(1080, 1920, 400.0f));
    openPictureQuestion(app);
    ASSERT_TRUE(platform::GeometryCheck::run(app.runtime()).empty());
    // Each turn or resize lays the page out again in dp of the screen's density: portrait to
    // landscape and back on a phone, a tablet both ways, a small desktop window.
    for (const Shape& shape :
         {Shape{720, 1600, 270.0f}, Shape{1080, 2400, 420.0f}, Shape{2400, 1080, 420.0f},
          Shape{1080, 2400, 420.0f}, Shape{1536, 2048, 320.0f}, Shape{2048, 1536, 320.0f},
          Shape{480, 480, 120.0f}, Shape{1080, 1920, 400.0f}}) {
        const auto [w, h, dpi] = shape;
        app.backend().setDensity(dpi);
        ASSERT_TRUE(app.backend().resize(w, h));
        app.waitSeconds(0.3);
        const std::vector<std::string> problems = platform::GeometryCheck::run(app.runtime());
        EXPECT_TRUE(problems.empty()) << w << "x" << h << ":\n" << joined(problems);
        // The exhibit keeps its 980 units where they fit and the page's margins where not.
        const float room = std::floor(app.find("ParentPanel")->rect().w - 100.0f);
        EXPECT_FLOAT_EQ(app.find("QuestionImage")->size().x, std::min(980.0f, room));
    }
    // The enlarged picture is fitted to the new screen as well.
    ASSERT_TRUE(app.tap("QuestionImage"));
    app.waitSeconds(0.3);
    ASSERT_TRUE(app.backend().resize(720, 1600));
    app.waitSeconds(0.3);
    const std::vector<std::string> problems = platform::GeometryCheck::run(app.runtime());
    EXPECT_TRUE(problems.empty()) << joined(problems);
    EXPECT_NE(app.find("EnlargeImage"), nullptr);
}

// What the check and a script's tap report, on faults made on purpose.
TEST(ScreenGeometry, TheCheckAndTheStrictTapNameWhatAFingerCannotReach) {
    Harness app(bundledAt(720, 1600, 270.0f));
    openPictureQuestion(app);
    platform::RuntimeScriptHost host(app.runtime(), app.backend().frameSeconds());
    platform::ScriptRunner runner(host, app.dataDir());
    const auto play = [&](const char* line) {
        const auto script = platform::ScriptParser::parse(line);
        return runner.run(*script);
    };

    // An option row lower than its label's lines: the label runs into the next option.
    app.find("Answer0")->getInChildren<platform::Label>()->setText(
        "A. a label long enough to wrap over three or more lines on a narrow phone screen");
    app.find("Answer0")->setSize({app.find("Answer0")->size().x, 20.0f});
    std::string report = joined(platform::GeometryCheck::run(app.runtime()));
    EXPECT_NE(report.find("text \"Options/Answer0/Label\""), std::string::npos) << report;
    EXPECT_NE(report.find("overlaps text \"Options/Answer1/Label\""), std::string::npos)
        << report;

    // A forward arrow too small for a finger, and a question in type too small to read.
    const platform::Vec2 arrow = app.find("forward")->size();
    app.find("forward")->setSize({40.0f, 40.0f});
    app.find("QuestionText")->get<platform::Label>()->setFontSize(20);
    report =
        joined(platform::GeometryCheck::run(app.runtime(), platform::GeometryCheck::kTouchSizes));
    EXPECT_NE(report.find("control \"canvasNavButton/NavRight/forward\" is 15x15 dp, under 48 dp"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("QuestionText\" is 8 sp, under 12 sp"), std::string::npos) << report;
    app.find("forward")->setSize(arrow);
    app.find("QuestionText")->get<platform::Label>()->setFontSize(50);

    // The arrows at 480 units from the centre, more than a screen 1120 units wide holds.
    app.find("NavRight")->editTransform().anchoredPosition.x = 480.0f;
    report = joined(platform::GeometryCheck::run(app.runtime()));
    EXPECT_NE(report.find("control \"canvasNavButton/NavRight/forward\""), std::string::npos)
        << report;
    EXPECT_NE(report.find("reaches past the screen"), std::string::npos) << report;
    platform::Status played = play("tap forward");
    EXPECT_EQ(played.message().rfind("script:1: \"forward\" cannot be tapped: its centre (", 0), 0u)
        << played.message();
    EXPECT_TRUE(played.message().ends_with(") is off the screen")) << played.message();
    EXPECT_EQ(app.find("QuestionImage") != nullptr, true);  // still page 3

    // Under the open settings panel the page's controls are out of a finger's reach.
    ASSERT_TRUE(play("tap OpenSettings"));
    played = play("tap Mark");
    EXPECT_NE(played.message().find("\"Mark\" cannot be tapped: its centre ("), std::string::npos)
        << played.message();
    EXPECT_NE(played.message().find(") is covered by \"Practice/GameSettings\""), std::string::npos)
        << played.message();
    played = play("swipe Mark 200 0");
    EXPECT_NE(played.message().find("\"Mark\" cannot be swiped"), std::string::npos);
}

// A whole exam through script taps that refuse what a finger could not press: every option
// page answered, every page turned with the forward arrow, then the review list and evaluation.
class StrictExamSession : public testing::TestWithParam<Shape> {};

TEST_P(StrictExamSession, AnswersTurnsReviewsAndEvaluates) {
    const auto [width, height, dpi] = GetParam();
    Harness app(bundledAt(width, height, dpi));
    platform::RuntimeScriptHost host(app.runtime(), app.backend().frameSeconds());
    platform::ScriptRunner runner(host, app.dataDir());
    const auto play = [&](const std::string& lines) {
        const auto script = platform::ScriptParser::parse(lines);
        return script ? runner.run(*script) : platform::Status(script.error());
    };
    // A landscape phone shows the start menu's top: the user scrolls to the exam card first.
    ASSERT_TRUE(
        play("swipe ModeCaption 0 -400\nwait 0.5\ntap ShowExamUI\nwait 0.4\ntap NewExam\n"
             "wait 2\ntap examStart\nwait 0.3"));
    const exam::GameControl& game = *exam::GameControl::control;
    // Leaving page 10 or 20 brings an interstitial, which covers the page until Back closes it.
    const auto closeAdvert = [&] {
        if (app.ads().interstitialOpen()) {
            const platform::Status covered = play("tap forward");
            EXPECT_NE(covered.message().find("is covered by \"Interstitial\""), std::string::npos)
                << covered.message();
            ASSERT_TRUE(play("key Escape\nwait 0.3"));
        }
    };
    int answered = 0;
    for (int page = 1; page <= game.attempt().QuestionsCount; ++page) {
        closeAdvert();
        if (app.find("Answer0") != nullptr) {
            platform::Status tapped = play("tap Answer0");
            if (!tapped && tapped.message().ends_with("is off the screen")) {
                // Below the fold of a short screen: the user scrolls the page up first.
                tapped = play("swipe QuestionText 0 -600\nwait 0.5\ntap Answer0");
            }
            ASSERT_TRUE(tapped) << "page " << page << ": " << tapped.message();
            ++answered;
        }
        ASSERT_TRUE(play("tap forward\nwait 0.3")) << "page " << page;
    }
    closeAdvert();
    ASSERT_TRUE(play("tap Review\nwait 0.5"));
    EXPECT_TRUE(platform::GeometryCheck::run(app.runtime()).empty());
    ASSERT_TRUE(play("tap EvaluateButton\nwait 0.5"));
    EXPECT_NE(app.find("Msg_TestResult"), nullptr);
    EXPECT_TRUE(game.attempt().IsEvaluated);
    ASSERT_TRUE(play("tap closeResult\nwait 0.3\ntap GoToStart\nwait 1"));
    EXPECT_EQ(app.runtime().screenName(), "start");
    EXPECT_GT(answered, 0);
    EXPECT_NE(readFile(app.dataDir() / "Exam-1").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Phones, StrictExamSession,
                         testing::Values(Shape{720, 1600, 270.0f}, Shape{1080, 2400, 420.0f},
                                         Shape{2400, 1080, 420.0f}, Shape{2048, 1536, 320.0f}),
                         [](const testing::TestParamInfo<Shape>& shape) {
                             return std::to_string(shape.param.width) + "x" +
                                    std::to_string(shape.param.height);
                         });

// Study text in sp and the page within the screen, on phones both ways up and on a tablet; a
// script turns the phone and back, and the page is laid out again each time.
TEST(ScreenDensity, StudyTextKeepsItsSizeInSpAndThePageFitsEveryWayUp) {
    for (const Shape& shape :
         {Shape{2400, 1080, 420.0f}, Shape{1080, 2400, 420.0f}, Shape{2048, 1536, 320.0f}}) {
        Harness app(bundledAt(shape.width, shape.height, shape.dpi));
        openPictureQuestion(app);
        platform::RuntimeScriptHost host(app.runtime(), app.backend().frameSeconds());
        platform::ScriptRunner runner(host, app.dataDir());
        const float pxPerDp = shape.dpi / 160.0f;
        const std::string turns =
            "resize " + std::to_string(shape.height) + " " + std::to_string(shape.width);
        for (const std::string& step :
             {std::string("wait 0"), turns,
              "resize " + std::to_string(shape.width) + " " + std::to_string(shape.height)}) {
            ASSERT_TRUE(runner.run(*platform::ScriptParser::parse(step + "\nwait 0.3")));
            const auto* text = app.find("QuestionText")->get<platform::Label>();
            EXPECT_GE(static_cast<float>(text->pixelFontSize()) / pxPerDp, 12.0f)
                << shape.width << "x" << shape.height << " " << step;
            const auto problems = platform::GeometryCheck::run(app.runtime());
            EXPECT_TRUE(problems.empty())
                << shape.width << "x" << shape.height << " " << step << ":\n"
                << joined(problems);
        }
    }
}

// The tree a script writes names what the screen shows: the chosen option is a checked radio.
TEST(ScreenDensity, TheTreeNamesRolesLabelsAndTheCheckedOption) {
    Harness app(bundledAt(1080, 2400, 420.0f));
    openPictureQuestion(app);
    platform::RuntimeScriptHost host(app.runtime(), app.backend().frameSeconds());
    platform::ScriptRunner runner(host, app.dataDir());
    ASSERT_TRUE(runner.run(*platform::ScriptParser::parse("tap Answer1\nwait 0.3\ntree t.json")));
    const auto tree = nlohmann::json::parse(readFile(app.dataDir() / "t.json"));
    EXPECT_EQ(tree["screen"], (nlohmann::json{{"w", 1080}, {"h", 2400}, {"dpi", 420}}));
    std::map<std::string, nlohmann::json> byName;
    for (const auto& e : tree["elements"]) {
        byName.emplace(e["name"].get<std::string>(), e);
        const auto& r = e["rect"];
        EXPECT_LT(r[0].get<int>(), 1080) << e;  // each shows at least partly
        EXPECT_GT(r[0].get<int>() + r[2].get<int>(), 0) << e;
    }
    const auto& chosen = byName.at("Answer1");
    EXPECT_EQ(chosen["role"], "radio");
    EXPECT_EQ(chosen["states"], nlohmann::json::array({"checked"}));
    EXPECT_TRUE(chosen["label"].get<std::string>().starts_with("B. ")) << chosen;
    EXPECT_TRUE(chosen["path"].get<std::string>().ends_with("/ParentPanel/Options/Answer1")) << chosen;
    EXPECT_EQ(byName.at("Answer0")["states"], nlohmann::json::array());
    EXPECT_EQ(byName.at("forward")["role"], "button");
    EXPECT_EQ(byName.at("QuestionImage")["role"], "button");  // a tap enlarges it
    EXPECT_EQ(byName.at("QuestionText")["role"], "text");
    EXPECT_EQ(byName.at("PanelQuestion")["role"], "list");

    // Tab moves the keyboard's focus to a control, and the tree says which.
    ASSERT_TRUE(runner.run(*platform::ScriptParser::parse("key Tab\ntree t.json")));
    const auto focusedTree = nlohmann::json::parse(readFile(app.dataDir() / "t.json"));
    int focused = 0;
    for (const auto& e : focusedTree["elements"]) {
        const auto& states = e["states"];
        if (std::find(states.begin(), states.end(), "focused") != states.end()) {
            ++focused;
            EXPECT_TRUE(e["role"] == "button" || e["role"] == "radio" || e["role"] == "slider" ||
                        e["role"] == "checkbox")
                << e;
        }
    }
    EXPECT_EQ(focused, 1);
}

}  // namespace
