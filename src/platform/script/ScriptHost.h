#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Backend.h"

namespace platform {

// What a script runner drives: the app's frame loop with its injected input.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // The screen rectangle (pixels, y up) of the first active element of that name, as of the
    // last layout pass.
    virtual std::optional<Rect> elementRect(std::string_view name) = 0;
    // Why a finger could not press the element at its centre (off the screen, or something
    // else takes the press first); none when it could, or when the host cannot tell.
    virtual std::optional<std::string> whyNotPressable(std::string_view /*name*/) {
        return std::nullopt;
    }
    virtual void inject(const InputEvent& event) = 0;
    // Runs one frame; false once the app has been asked to quit.
    virtual bool runFrame() = 0;
    // Ends the app as closing its window would.
    virtual void requestQuit() {}
    virtual Vec2 screenSize() const = 0;
    virtual double frameSeconds() const = 0;
    virtual bool saveScreenshot(const std::filesystem::path& pngFile) = 0;
    // A new screen size in pixels, seen by the app on the next frame; false where the host
    // cannot change it.
    virtual bool resize(int /*width*/, int /*height*/) { return false; }
    // The visible elements as JSON (platform/ui/ElementTree.h); none where the host has no tree.
    virtual std::optional<std::string> elementTree() { return std::nullopt; }
};

}  // namespace platform
