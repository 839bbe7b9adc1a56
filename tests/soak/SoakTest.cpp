// A long headless run of the whole app on the bundled exam with a seeded random stream of
// taps, drags, swipes, pinches, keys and screen changes. Afterwards every attempt file in the
// data folder must read back, with our reader and, where Mono is installed, with its formatter.
// Taps go only to controls that a tap at their centre reaches (an open message covers the rest)
// and now and then to an interstitial's close button. The run prints the screens, pages,
// attempts and interstitials it saw; a file system failure logged on the way fails it.
//
//   EXAM_SOAK_FRAMES  frames to run (default 3000)
//   EXAM_SOAK_SEED    seed of the input stream (default 20261224)

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "attempt/AttemptFile.h"
#include "config/Settings.h"
#include "platform/ads/AdLayout.h"
#include "platform/io/Log.h"
#include "platform/io/LogCapture.h"
#include "platform/io/ResourceStore.h"
#include "platform/script/Gestures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "practice/GameControl.h"
#include "support/Harness.h"
#include "support/ScreenQueries.h"

namespace fs = std::filesystem;
using platform::Element;
using platform::Gestures;
using platform::Vec2;

namespace {

long environmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return (end != nullptr && *end == '\0' && value > 0) ? value : fallback;
}

bool touchable(const Element& e) {
    return e.get<platform::Button>() || e.get<platform::Toggle>() || e.get<platform::Slider>() ||
           e.get<platform::ScrollView>();
}

void collect(const Element& e, const platform::Rect& screen, std::vector<const Element*>& out) {
    if (!e.activeInHierarchy()) {
        return;
    }
    const platform::Rect r = e.screenRect();
    const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    if (touchable(e) && c.x >= screen.x && c.y >= screen.y && c.x < screen.x + screen.w &&
        c.y < screen.y + screen.h) {
        out.push_back(&e);
    }
    for (const auto& child : e.children()) {
        collect(*child, screen, out);
    }
}

class Soak {
public:
    Soak(testing_support::Harness& app, unsigned seed) : app_(app), random_(seed) {}

    struct Stats {
        std::map<std::string, int> screens;                    // times each screen was entered
        std::set<std::pair<std::string, std::int32_t>> pages;  // (attempt, page) shown
        int advertsOpened = 0;
        int advertsClosed = 0;
        std::vector<std::string> failures;  // logged file system failures
    };

    void run(long frames) {
        while (app_.runtime().frame() < static_cast<std::uint64_t>(frames)) {
            step();
            record();
        }
    }

    const Stats& stats() const { return stats_; }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    float spread(float a) { return std::uniform_real_distribution<float>(-a, a)(random_); }

    std::vector<Vec2> targets() {
        const Vec2 size = app_.runtime().screenSize();
        const platform::Rect screen{0, 0, size.x, size.y};
        std::vector<const Element*> found;
        for (const auto& root : app_.runtime().scene().roots()) {
            collect(*root, screen, found);
        }
        // Only controls that a tap at their centre reaches: an open message covers the rest.
        std::vector<Vec2> centres;
        for (const Element* e : found) {
            const platform::Rect r = e->screenRect();
            const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
            const Element* hit = platform::EventSystem::hitTest(app_.runtime().scene(), centre);
            if (hit != nullptr && (hit == e || hit->isDescendantOf(*e))) {
                centres.push_back(centre);
            }
        }
        return centres;
    }

    // An open interstitial takes every touch; only its close button lets the user go on.
    Vec2 advertClose() {
        const platform::Rect r =
            platform::AdLayout(app_.runtime().screenSize(), app_.backend().density()).closeButton();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }

    void record() {
        const std::string& screen = app_.runtime().screenName();
        if (screen != lastScreen_) {
            ++stats_.screens[screen];
            lastScreen_ = screen;
        }
        const exam::GameControl* game = exam::GameControl::control;
        if (screen == "practice" && game != nullptr && exam::Settings::control != nullptr) {
            stats_.pages.insert(
                {exam::Settings::control->saveFileName, game->attempt().currentQuestion});
        }
        for (const std::string& line : log_.lines()) {
            stats_.advertsOpened += line == "HandleAdOpened event received" ? 1 : 0;
            stats_.advertsClosed += line == "HandleAdClosed event received" ? 1 : 0;
            if (line.starts_with("Cannot ")) {
                stats_.failures.push_back(line);
            }
        }
        log_.clear();
    }

    Vec2 anywhere() {
        const Vec2 size = app_.runtime().screenSize();
        return {std::uniform_real_distribution<float>(0, size.x)(random_),
                std::uniform_real_distribution<float>(0, size.y)(random_)};
    }

    void step() {
        const std::vector<Vec2> at = targets();
        const auto target = [&] {
            return at.empty() ? anywhere() : at[pick(static_cast<int>(at.size()))];
        };
        const int roll = pick(100);
        if (roll < 5) {
            app_.play(Gestures::tap(advertClose()));
        } else if (roll < 45) {
            app_.play(Gestures::tap(target()));
        } else if (roll < 60) {
            app_.play(Gestures::drag(target(), target(), 2 + pick(12)));
        } else if (roll < 72) {
            app_.play(Gestures::swipe(target(), {spread(400), spread(120)}, 2 + pick(6)));
        } else if (roll < 76) {
            app_.play(Gestures::pinch(target(), spread(300)));
        } else if (roll < 80) {
            static constexpr const char* keys[] = {"c", "a", "Escape", "Return", "1"};
            app_.key(keys[pick(5)]);
        } else if (roll < 82) {
            EXPECT_TRUE(app_.runtime().loadScreen("start").ok());
            app_.frames(1);
        } else {
            app_.frames(1 + pick(40));
        }
    }

    testing_support::Harness& app_;
    std::mt19937 random_;
    Stats stats_;
    std::string lastScreen_;
    platform::LogCapture log_;
};

bool isAttemptFile(const std::string& name) {
    return name.find("Practice") != std::string::npos || name.find("Exam") != std::string::npos;
}

}  // namespace

TEST(Soak, RandomUseOfTheWholeAppLosesNothing) {
    const long frames = environmentNumber("EXAM_SOAK_FRAMES", 3000);
    const auto seed = static_cast<unsigned>(environmentNumber("EXAM_SOAK_SEED", 20261224));
    platform::Log::setConsoleEnabled(false);
    testing_support::Harness app(testing_support::bundled());
    ASSERT_TRUE(app.opened()) << app.opened().message();

    Soak soak(app, seed);
    soak.run(frames);
    platform::Log::setConsoleEnabled(true);
    const Soak::Stats& stats = soak.stats();
    std::cout << "soak: screens entered:";
    for (const auto& [screen, count] : stats.screens) {
        std::cout << " " << screen << " " << count;
    }
    std::set<std::string> attemptsSeen;
    std::size_t examPages = 0;
    for (const auto& page : stats.pages) {
        attemptsSeen.insert(page.first);
        examPages += page.first.find("Exam") != std::string::npos ? 1 : 0;
    }
    std::cout << "; " << stats.pages.size() << " pages (" << examPages << " of exams) of "
              << attemptsSeen.size() << " attempts shown; " << stats.advertsOpened
              << " interstitials opened, " << stats.advertsClosed << " closed\n";
    for (const std::string& failure : stats.failures) {
        ADD_FAILURE() << "logged during the run: " << failure;
    }
    // The stream must get past the start screen and turn pages of both modes, or it proves
    // little; a very short run may not get that far.
    if (frames >= 3000) {
        EXPECT_GE(stats.screens.count("practice"), 1u);
        EXPECT_GE(stats.pages.size() - examPages, 2u);
        EXPECT_GE(examPages, 2u);
    }

    std::vector<fs::path> attempts;
    for (const auto& entry : fs::directory_iterator(app.dataDir())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".tmp-save-"), std::string::npos) << "left-over temporary " << name;
        if (isAttemptFile(name) && name != "FeatureImage.png") {
            attempts.push_back(entry.path());
        }
    }
    for (const fs::path& file : attempts) {
        SCOPED_TRACE(file.filename().string());
        const auto bytes = platform::readWholeFile(file);
        ASSERT_TRUE(bytes.has_value());
        const auto decoded = exam::AttemptFile::decode(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
        EXPECT_TRUE(decoded.ok()) << (decoded.ok() ? "" : decoded.error().message);
    }
#if defined(EXAM_MONO) && defined(EXAM_INTEROP_EXE)
    if (!attempts.empty() && std::string(EXAM_INTEROP_EXE).size() > 0) {
        std::string command = std::string(EXAM_MONO) + " " + EXAM_INTEROP_EXE + " read";
        for (const fs::path& file : attempts) {
            command += " '" + file.string() + "' '" + file.string() + ".txt'";
        }
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
#endif
    std::cout << "soak: " << frames << " frames, seed " << seed << ", " << attempts.size()
              << " attempt files read back\n";
}
