/*
 * Runs parsed scripts against a fake host and checks the events, frames and screenshot paths they
 * lead to. The runner injects events and then asks for a frame, and the host files whatever was
 * injected since the last frame under the new one, so an index into frames tells when an event was
 * delivered. A run ends with success at the last command, at quit or when the host wants to stop,
 * and with an error naming the line when an element cannot be found.
 */
#include "platform/script/ScriptRunner.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/script/ScriptParser.h"
#include "support/TempDir.h"

namespace platform {
namespace {

// Records what the runner does, frame by frame.
class FakeHost : public ScriptHost {
public:
    std::optional<Rect> elementRect(std::string_view name) override {
        const auto it = rects.find(std::string(name));
        return it == rects.end() ? std::nullopt : std::optional<Rect>(it->second);
    }
    void inject(const InputEvent& event) override { pending.push_back(event); }
    bool runFrame() override {
        frames.push_back(pending);
        pending.clear();
        // False tells the runner to stop: with quitAfter at 2 the first frame gives 1 < 2 and the
        // second ends the run.
        return frames.size() < quitAfter;
    }
    Vec2 screenSize() const override { return {100, 200}; }
    double frameSeconds() const override { return 0.1; }
    bool saveScreenshot(const std::filesystem::path& file) override {
        shots.push_back(file);
        return true;
    }

    std::map<std::string, Rect> rects{{"Button", {10, 20, 30, 40}}, {"Other", {50, 50, 10, 10}}};
    std::vector<InputEvent> pending;
    std::vector<std::vector<InputEvent>> frames;
    std::vector<std::filesystem::path> shots;
    std::size_t quitAfter = 1000;
};

Status runScript(FakeHost& host, const std::string& script, const std::string& dir = "shots") {
    auto commands = ScriptParser::parse(script);
    EXPECT_TRUE(commands.ok());
    ScriptRunner runner(host, dir);
    return runner.run(*commands);
}

TEST(ScriptRunner, TapsTheCentreOfTheNamedElement) {
    FakeHost host;
    ASSERT_TRUE(runScript(host, "tap Button").ok());
    ASSERT_EQ(host.frames.size(), 3U);  // the first layout frame, down, up
    EXPECT_TRUE(host.frames[0].empty());
    EXPECT_EQ(host.frames[1][0].pointer.phase, PointerPhase::Down);
    // Centre of {10, 20, 30, 40}: 10 + 30 / 2 = 25 and 20 + 40 / 2 = 40.
    EXPECT_EQ(host.frames[1][0].pointer.position, (Vec2{25, 40}));
    EXPECT_EQ(host.frames[2][0].pointer.phase, PointerPhase::Up);
}

TEST(ScriptRunner, PointerCommandsTakeTopLeftPixels) {
    FakeHost host;
    ASSERT_TRUE(runScript(host, "press 0 0\nmove 10 199\nrelease 99 100").ok());
    ASSERT_EQ(host.frames.size(), 4U);
    // Scripts count pixels from the top left, events have y going up, and the point is the middle
    // of the pixel: on a screen 200 high, y 0 becomes 200 - 0 - 0.5 = 199.5.
    EXPECT_EQ(host.frames[1][0].pointer.position, (Vec2{0.5f, 199.5f}));
    EXPECT_EQ(host.frames[2][0].pointer.position, (Vec2{10.5f, 0.5f}));
    EXPECT_EQ(host.frames[3][0].pointer.phase, PointerPhase::Up);
}

TEST(ScriptRunner, SwipeDownIsNegativeYUp) {
    FakeHost host;
    ASSERT_TRUE(runScript(host, "swipe Button 0 60").ok());
    // From the centre (25, 40), 60 down gives 40 - 60 = -20; the end may lie off the screen and is
    // not clamped.
    EXPECT_EQ(host.frames.back()[0].pointer.position, (Vec2{25, -20}));
}

TEST(ScriptRunner, WaitsWholeFramesOfTheFixedFrameTime) {
    FakeHost host;
    ASSERT_TRUE(runScript(host, "wait 0.3\nframes 2\nwait 0.25\nwait 0").ok());
    // The first 1 is the layout frame. At 0.1 s a frame, 0.3 s takes 3 frames, 0.25 s is rounded
    // up to 3 and a wait of 0 takes none.
    EXPECT_EQ(host.frames.size(), 1U + 3U + 2U + 3U);
}

TEST(ScriptRunner, StopsAtAMissingElementWithItsLine) {
    FakeHost host;
    const Status s = runScript(host, "tap Button\n\ndrag Button Nowhere\ntap Button");
    EXPECT_EQ(s.message(), "script:3: no active element named \"Nowhere\"");
    FakeHost other;
    const Status cut = runScript(other, "tap " + std::string(3000, 'y'));
    EXPECT_EQ(cut.message(),
              "script:1: no active element named \"" + std::string(64, 'y') + "...\" (3000 bytes)");
    // The layout frame and the two of the first tap: the drag fails before it presses anything,
    // and the last tap is not reached.
    EXPECT_EQ(host.frames.size(), 3U);
}

TEST(ScriptRunner, QuitEndsTheRunWithSuccess) {
    FakeHost host;
    // The tap after quit would fail for want of its element, so success shows that it was not run.
    EXPECT_TRUE(runScript(host, "frames 1\nquit\ntap Missing").ok());
    FakeHost closing;
    closing.quitAfter = 2;  // the app itself quits
    // Built here and not through runScript, because quitRequested() is asked after the run.
    ScriptRunner runner(closing, "shots");
    EXPECT_TRUE(runner.run(*ScriptParser::parse("frames 10\ntap Missing")).ok());
    EXPECT_TRUE(runner.quitRequested());
    EXPECT_EQ(closing.frames.size(), 2U);
}

TEST(ScriptRunner, ScreenshotsLandInTheFolder) {
    testing_support::TempDir dir;
    FakeHost host;
    ASSERT_TRUE(runScript(host, "screenshot a.png\nscreenshot sub/b.png", dir.path()).ok());
    ASSERT_EQ(host.shots.size(), 2U);
    EXPECT_EQ(host.shots[0], dir.path() / "a.png");
    EXPECT_EQ(host.shots[1], dir.path() / "sub" / "b.png");
    // The fake host only notes the path, so the folder must have been made by the runner before it
    // asked for the screenshot.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "sub"));
}

}  // namespace
}  // namespace platform
