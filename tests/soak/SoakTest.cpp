// A long headless run of the whole app on the bundled exam with a seeded random stream of
// taps, drags, swipes, pinches, keys and screen changes. Afterwards every attempt file in the
// data folder must read back, with our reader and, where Mono is installed, with its formatter.
//
//   EXAM_SOAK_FRAMES  frames to run (default 3000)
//   EXAM_SOAK_SEED    seed of the input stream (default 20261224)

#include <gtest/gtest.h>

#include <iostream>
#include <span>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "config/AttemptFile.h"
#include "platform/io/Log.h"
#include "platform/io/ResourceStore.h"
#include "platform/script/Gestures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/Harness.h"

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

    void run(long frames) {
        while (app_.runtime().frame() < static_cast<std::uint64_t>(frames)) {
            step();
        }
    }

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
        std::vector<Vec2> centres;
        for (const Element* e : found) {
            const platform::Rect r = e->screenRect();
            centres.push_back({r.x + r.w / 2, r.y + r.h / 2});
        }
        return centres;
    }

    Vec2 anywhere() {
        const Vec2 size = app_.runtime().screenSize();
        return {std::uniform_real_distribution<float>(0, size.x)(random_),
                std::uniform_real_distribution<float>(0, size.y)(random_)};
    }

    void step() {
        const std::vector<Vec2> at = targets();
        const auto target = [&] { return at.empty() ? anywhere() : at[pick(static_cast<int>(at.size()))]; };
        const int roll = pick(100);
        if (roll < 45) {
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
};

bool isAttemptFile(const std::string& name) {
    return name.find("Practice") != std::string::npos || name.find("Exam") != std::string::npos;
}

}  // namespace

TEST(Soak, RandomUseOfTheWholeAppLosesNothing) {
    const long frames = environmentNumber("EXAM_SOAK_FRAMES", 3000);
    const auto seed = static_cast<unsigned>(environmentNumber("EXAM_SOAK_SEED", 20261224));
    platform::Log::setConsoleEnabled(false);
    testing_support::HarnessOptions options;
    options.contentDir = EXAM_CONTENT_DIR;
    testing_support::Harness app(options);
    ASSERT_TRUE(app.opened()) << app.opened().message();

    Soak(app, seed).run(frames);
    platform::Log::setConsoleEnabled(true);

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
