#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Backend.h"

namespace testing_support {

// Remembers what was drawn in the last frame: one entry per call, in order.
class RecordingPainter : public platform::Painter {
public:
    struct Call {
        std::string kind;  // "fill", "picture", "text", "push", "pop"
        platform::Rect rect;
        std::string text;  // first line of a text
    };

    void beginFrame(platform::Color) override {
        ++frames;
        calls.clear();
        covered = false;
    }
    void beginCoveredFrame(platform::Color clear) override {
        beginFrame(clear);
        covered = true;
    }
    void fillRect(const platform::Rect& rect, platform::Color) override {
        calls.push_back({"fill", rect, {}});
    }
    void drawPicture(const platform::Picture&, const platform::Rect& rect, platform::Color,
                     float) override {
        calls.push_back({"picture", rect, {}});
    }
    void drawText(const platform::TextDraw& text, const platform::Rect& box) override {
        const bool any = text.layout && !text.layout->lines.empty();
        calls.push_back({"text", box, any ? text.layout->lines.front() : std::string()});
    }
    void pushClip(const platform::Rect& rect) override { calls.push_back({"push", rect, {}}); }
    void popClip() override { calls.push_back({"pop", {}, {}}); }
    void endFrame() override {}
    bool saveScreenshot(const std::filesystem::path&) override { return false; }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Call& c : calls) {
            if (c.kind == "text") {
                out.push_back(c.text);
            }
        }
        return out;
    }

    int frames = 0;
    bool covered = false;  // the last frame was begun as one that its first fill covers
    std::vector<Call> calls;
};

}  // namespace testing_support
