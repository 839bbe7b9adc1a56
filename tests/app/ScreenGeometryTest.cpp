// Plays the screenshot tour at the screen shapes users have (phones from 9:16 to 9:20,
// tablets both ways, a desktop window) and checks the geometry of every screen state the tour
// photographs: every control reachable by a finger, no text over text, nothing past the edge.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/GeometryCheck.h"
#include "platform/script/RuntimeScriptHost.h"
#include "platform/script/ScriptParser.h"
#include "platform/script/ScriptRunner.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Harness;
using testing_support::HarnessOptions;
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
    HarnessOptions options;
    options.contentDir = kSource / "content";
    options.width = shape.width;
    options.height = shape.height;
    options.density = shape.dpi;
    options.realFont = true;
    Harness app(options);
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
                                         Shape{1280, 800, 120.0f}),
                         [](const testing::TestParamInfo<Shape>& shape) {
                             return std::to_string(shape.param.width) + "x" +
                                    std::to_string(shape.param.height);
                         });

}  // namespace
