#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "config/Settings.h"
#include "platform/ads/AdsSdk.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/io/DataDirectory.h"
#include "platform/io/Result.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "platform/runtime/Runtime.h"
#include "platform/script/Gestures.h"
#include "support/TempDir.h"

namespace testing_support {

struct HarnessOptions {
    std::filesystem::path contentDir;  // the content folder (fixture) to boot on
    std::string screen = "start";      // opened at boot; empty opens none
    int width = 1080;                  // screen pixels
    int height = 1920;
    float density = 420.0f;  // dots per inch: a typical phone
    bool paint = true;       // false: frames are laid out but not drawn (quicker; no pixels)
    bool realFont = false;   // SDL_ttf with DejaVu Sans instead of fixed-metric text
    const platform::BehaviourRegistry* registry = nullptr;  // none: the app's behaviours
    double adLoadDelaySeconds = 0.5;  // frame time from an advert request to its loaded event
    std::filesystem::path dataDir;    // boot on this data folder (a restart); none: a fresh one
};

// The real runtime on the headless backend with a fresh data folder: boots a screen, runs
// frames at the fixed frame time, and touches elements by name through the pointer routing as
// a user would. Positions and distances are screen pixels with y up, like the app's.
class Harness {
public:
    explicit Harness(HarnessOptions options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Whether the screen opened (and why not).
    const platform::Status& opened() const { return opened_; }
    platform::Runtime& runtime() { return *runtime_; }
    // The colour the screen shows for c (a named colour in the theme shown).
    platform::Color drawn(platform::Color c) const { return runtime_->palette().resolve(c); }
    platform::HeadlessBackend& backend() { return *backend_; }
    const std::filesystem::path& dataDir() const { return dataDirectory_.path(); }
    // The exam.json values of the content folder (built-in defaults where it has none).
    exam::ExamConfiguration& configuration() { return configuration_; }
    platform::DataDirectory& data() { return dataDirectory_; }
    // The advertising SDK, serving the content folder's house adverts; exam.json's AdsEnabled
    // switches it off.
    platform::AdsSdk& ads() { return *ads_; }

    void frames(int count = 1);
    void waitSeconds(double seconds);  // whole frames, rounded up
    void play(const platform::Gestures::Frames& input);
    void key(const std::string& text);

    // The first active element of that name, or null.
    platform::Element* find(std::string_view name);
    std::optional<platform::Vec2> centre(std::string_view name);
    // Taps the element's centre, first dragging the list it scrolls in until that shows.
    ::testing::AssertionResult tap(std::string_view name);
    // Drags the list the element scrolls in until its centre shows (none to drag: nothing).
    void scrollIntoView(std::string_view name);
    ::testing::AssertionResult drag(std::string_view from, std::string_view to);
    ::testing::AssertionResult swipe(std::string_view name, platform::Vec2 delta);
    ::testing::AssertionResult pinch(std::string_view name, float pixels);

    // The text of the element's label, or of the first label below it; none without one.
    std::optional<std::string> text(std::string_view name);
    // Whether the element's toggle is on; none when it has no toggle.
    std::optional<bool> isOn(std::string_view name);
    ::testing::AssertionResult screenshot(const std::filesystem::path& pngFile);

private:
    ::testing::AssertionResult missing(std::string_view name) const;
    platform::Element* scrolledOutOfView(std::string_view name);

    TempDir data_;
    platform::DataDirectory dataDirectory_;
    std::unique_ptr<platform::BehaviourRegistry> ownRegistry_;
    std::unique_ptr<platform::HeadlessBackend> backend_;
    exam::ExamConfiguration configuration_;
    std::unique_ptr<platform::AdsSdk> ads_;
    std::unique_ptr<platform::Runtime> runtime_;
    platform::Status opened_;
};

}  // namespace testing_support
