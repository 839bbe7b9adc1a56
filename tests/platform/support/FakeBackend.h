/*
 * Replaces screen, input, clock and picture loading with plain values that a test can set and
 * read, so frames run the same way each time and without a window. Tests push events or change the
 * size between frames, and read the recorder and the list of loaded files afterwards.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Backend.h"
#include "platform/render/FixedMetricText.h"
#include "platform/support/RecordingPainter.h"

namespace testing_support {

class FakePicture : public platform::Picture {
public:
    FakePicture(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }

private:
    int w_;
    int h_;
};

// An in-memory backend: 1080 x 1920 pixels, a clock of exactly frames / 60 seconds, events
// handed in by the test, every picture 400 x 300 pixels.
class FakeBackend : public platform::Backend {
public:
    platform::Vec2 screenSize() const override { return size; }
    float density() const override { return dpi; }
    void pollEvents(std::vector<platform::InputEvent>& out) override {
        out.insert(out.end(), events.begin(), events.end());
        // Cleared once handed over, so an event is delivered in one poll only; whatever out
        // already held is kept.
        events.clear();
    }
    platform::Painter& painter() override { return recorder; }
    platform::TextEngine& text() override { return metrics; }
    std::shared_ptr<platform::Picture> loadPicture(const std::filesystem::path& file) override {
        // Notes each request, repeated ones too, by file name without its folder, which lets tests
        // count real loads.
        loaded.push_back(file.filename().string());
        return std::make_shared<FakePicture>(400, 300);
    }
    bool openUrl(const std::string&) override { return false; }
    // Divides a whole count instead of adding up 1/60, so no rounding error builds up: 60 ticks
    // are exactly 1.0.
    double now() const override { return static_cast<double>(ticks) / 60.0; }
    // The clock moves only here, so now() stays the same throughout a frame.
    void endFrameTiming() override { ++ticks; }

    platform::Vec2 size{1080.0f, 1920.0f};
    float dpi = 160.0f;
    long ticks = 0;
    std::vector<platform::InputEvent> events;
    std::vector<std::string> loaded;
    RecordingPainter recorder;
    platform::FixedMetricText metrics;
};

}  // namespace testing_support
