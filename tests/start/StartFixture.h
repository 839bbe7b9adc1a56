#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/BehaviourRegistry.h"
#include "platform/ui/Element.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace testing_support {

// One page of an attempt written for a scenario: the user's answer and the correct one.
struct PageAnswer {
    std::string user;
    std::string correct;
};

// The bundled exam booted headless on a fresh data folder. Unless the bundled practice screen is
// used, a stand-in one with a "GoToStart" button takes its place.
class StartScreenFixture : public ::testing::Test {
public:
    // How many stand-in practice screens have opened.
    static int practiceScreensOpened;

protected:
    StartScreenFixture();

    // Boots the app; the start screen opens on the data folder as the attempts left it.
    Harness& boot(bool realFont = false);
    Harness& app() { return *harness_; }
    // Writes an attempt file before (or after) the start screen opens.
    void writeAttempt(const std::string& name, const std::vector<PageAnswer>& pages,
                      bool evaluated);
    // Runs frames until the screen is the named one (at most the given frames).
    bool waitForScreen(const std::string& screen, int maxFrames = 120);
    ::testing::AssertionResult tapElement(const platform::Element* element);
    // The entry names of a history panel, in order.
    std::vector<std::string> entries(const std::string& panel);
    // Components of that type anywhere in the scene, active or not.
    template <class T>
    int countInScene();

    static bool usesBundledPracticeScreen();
    // New practice attempts opened so far (stand-in screens, or new practice files).
    int openedAttempts();
    // Back from the practice screen to the start screen, as the user leaves an attempt.
    ::testing::AssertionResult leaveAttempt();

    TempDir content_;
    TempDir early_;  // attempt files written before the harness exists
    std::unique_ptr<platform::BehaviourRegistry> registry_;
    std::unique_ptr<Harness> harness_;
};

namespace detail {
template <class T>
int countBelow(const platform::Element& e) {
    int n = e.get<T>() != nullptr ? 1 : 0;
    for (const auto& child : e.children()) {
        n += countBelow<T>(*child);
    }
    return n;
}
}  // namespace detail

template <class T>
int StartScreenFixture::countInScene() {
    int n = 0;
    for (const auto& root : app().runtime().scene().roots()) {
        if (!root->destroyed()) {
            n += detail::countBelow<T>(*root);
        }
    }
    return n;
}

}  // namespace testing_support
