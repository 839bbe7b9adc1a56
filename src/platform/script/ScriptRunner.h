#pragma once

#include <filesystem>
#include <vector>

#include "platform/io/Result.h"
#include "platform/script/Gestures.h"
#include "platform/script/ScriptCommand.h"
#include "platform/script/ScriptHost.h"

namespace platform {

// Plays a parsed script frame by frame. The first frame runs before the first command, so that
// the screen is laid out. A failing command stops the run with "script:LINE: reason".
class ScriptRunner {
public:
    ScriptRunner(ScriptHost& host, std::filesystem::path screenshotDir);

    Status run(const std::vector<ScriptCommand>& commands);
    // Where a screenshot FILE of a script goes: relative names inside the screenshot folder.
    std::filesystem::path screenshotPath(const std::string& file) const;
    bool quitRequested() const { return quit_; }

private:
    Status execute(const ScriptCommand& c);
    Status elementGesture(const ScriptCommand& c);
    Status play(const Gestures::Frames& frames);
    Status frames(int count);
    Result<Vec2> centreOf(const std::string& name);
    Vec2 fromTopLeft(float x, float y) const;
    Status screenshot(const std::string& file);
    Status tree(const std::string& file);

    ScriptHost& host_;
    std::filesystem::path screenshotDir_;
    bool quit_ = false;
};

}  // namespace platform
