#pragma once

#include "platform/script/ScriptHost.h"

namespace platform {

class Runtime;

// Lets a script drive the runtime: elements by name from its scene, input through its
// injected-input queue, screenshots through the backend's painter.
class RuntimeScriptHost : public ScriptHost {
public:
    RuntimeScriptHost(Runtime& runtime, double frameSeconds);

    std::optional<Rect> elementRect(std::string_view name) override;
    std::optional<std::string> whyNotPressable(std::string_view name) override;
    void inject(const InputEvent& event) override;
    bool runFrame() override;
    void requestQuit() override;
    Vec2 screenSize() const override;
    double frameSeconds() const override { return frameSeconds_; }
    bool saveScreenshot(const std::filesystem::path& pngFile) override;
    bool resize(int width, int height) override;
    std::optional<std::string> elementTree() override;

private:
    Runtime& runtime_;
    double frameSeconds_;
};

}  // namespace platform
