// How the bundled screens draw their controls' states, as a user meets them, in both themes: a
// held press under a state layer that goes on release or as the finger slides off, the focus
// ring that Tab moves and Return taps, the first page's back arrow disabled, the selected
// theme choice filled; and the UI parts' colours at 3:1 against what they sit on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Palette.h"
#include "platform/script/Gestures.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlStates.h"
#include "platform/ui/Toggle.h"
#include "support/ColourContrast.h"
#include "support/Harness.h"
#include "support/ScreenQueries.h"

namespace {

namespace fs = std::filesystem;
using platform::Color;
using platform::Gestures;
using platform::PointerPhase;
using platform::Rect;
using platform::Theme;
using platform::Vec2;
using testing_support::bundled;
using testing_support::contrast;
using testing_support::Harness;
using testing_support::over;
using testing_support::readFile;
using Choice = platform::Runtime::ThemeChoice;

const fs::path kSource{EXAM_SOURCE_DIR};

::testing::AssertionResult near(Color shown, Color wanted) {
    const float worst = std::max(
        {std::abs(shown.r - wanted.r), std::abs(shown.g - wanted.g), std::abs(shown.b - wanted.b)});
    if (worst <= 2.5f / 255.0f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "drawn (" << shown.r << ", " << shown.g << ", " << shown.b << "), wanted ("
           << wanted.r << ", " << wanted.g << ", " << wanted.b << ")";
}

class ControlStates : public ::testing::TestWithParam<Choice> {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.opened()) << app.opened().message();
        app.runtime().setThemeChoice(GetParam());
        app.waitSeconds(1.0);  // the banner has loaded
    }

    Color theme(const char* name) {
        return app.runtime().palette().find(name).value_or(Color{1, 0, 1, 1});
    }
    // The pixel at a point of the screen (y up, as element rectangles are).
    Color pixel(Vec2 p) {
        const float height = app.runtime().screenSize().y;
        return app.backend().pixelAt(static_cast<int>(p.x),
                                     static_cast<int>(height - 1 - std::floor(p.y)));
    }
    Rect rectOf(const char* name) {
        const platform::Element* e = app.find(name);
        return e ? e->screenRect() : Rect{};
    }
    // Inside the control by its top-left corner, clear of its border and its text.
    Vec2 corner(const char* name) {
        const Rect r = rectOf(name);
        return {r.x + 12.0f, r.y + r.h - 12.0f};
    }
    void press(Vec2 at) { app.play({{Gestures::pointer(PointerPhase::Down, at)}}); }
    void moveTo(Vec2 at) { app.play({{Gestures::pointer(PointerPhase::Move, at)}}); }
    void release(Vec2 at) { app.play({{Gestures::pointer(PointerPhase::Up, at)}}); }
    std::string ring() {
        const platform::Element* e = app.runtime().focus().ring();
        return e ? e->name() : "";
    }
    void openPractice() {
        ASSERT_TRUE(app.tap("ShowPracticeUI"));
        app.waitSeconds(0.4);
        ASSERT_TRUE(app.tap("NewPractice"));
        app.waitSeconds(1.0);
    }

    Harness app{bundled()};
};

TEST_P(ControlStates, AHeldPressIsDrawnUnderAStateLayerUntilReleaseOrSlidingOff) {
    const Vec2 at = *app.centre("ShowPracticeUI");
    const Vec2 inside = corner("ShowPracticeUI");
    const Color rest = theme("surface");
    const Color pressed = over(theme("pressed"), rest);
    ASSERT_TRUE(near(pixel(inside), rest));

    press(at);
    EXPECT_TRUE(near(pixel(inside), pressed));
    moveTo({at.x, 10.0f});  // off the button, and off without a drag of its own
    EXPECT_TRUE(near(pixel(inside), rest));
    release({at.x, 10.0f});
    app.waitSeconds(0.4);
    EXPECT_EQ(app.find("NewPractice"), nullptr) << "released off the button, it did nothing";

    press(at);
    EXPECT_TRUE(near(pixel(inside), pressed));
    release(at);
    app.waitSeconds(0.4);
    EXPECT_NE(app.find("NewPractice"), nullptr) << "a tap does what it did";
}

TEST_P(ControlStates, TabMovesTheFocusRingInReadingOrderAndReturnTapsIt) {
    std::vector<std::string> order;
    app.key("Tab");
    for (int i = 0; i < 30 && (order.empty() || ring() != order.front()); ++i) {
        order.push_back(ring());
        app.key("Tab");
    }
    const auto at = [&](const char* name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    ASSERT_LT(at("ShowExamUI"), static_cast<std::ptrdiff_t>(order.size()));
    EXPECT_LT(at("OpenStartSettings"), at("ShowPracticeUI"));  // the header comes first
    EXPECT_LT(at("ShowPracticeUI"), at("ShowExamUI"));

    while (ring() != "ShowExamUI") {
        app.key("Tab");
    }
    app.play({{Gestures::key("Tab", true)}});
    ASSERT_EQ(ring(), "ShowPracticeUI");
    // The ring stands outside the control: a line of the halo colour, then the ring's own.
    const Rect r = rectOf("ShowPracticeUI");
    const float halo = std::max(1.0f, std::round(app.runtime().density() / 160.0f));
    const float top = r.y + r.h;
    EXPECT_TRUE(near(pixel({r.x + r.w / 2, top + 0.5f}), theme("focusHalo")));
    EXPECT_TRUE(near(pixel({r.x + r.w / 2, top + halo + 0.5f}), theme("focus")));

    app.key("Return");
    app.waitSeconds(0.4);
    EXPECT_NE(app.find("NewPractice"), nullptr);

    // A press elsewhere hides the ring; Return is then the screen's again, not the control's.
    app.key("Tab");
    ASSERT_EQ(ring(), "ShowStartUI");
    const Rect back = rectOf("ShowStartUI");
    const Vec2 ringAt{back.x + back.w / 2, back.y - halo - 0.5f};
    EXPECT_TRUE(near(pixel(ringAt), theme("focus")));
    ASSERT_TRUE(app.tap("TopBar"));
    EXPECT_EQ(ring(), "");
    EXPECT_FALSE(near(pixel(ringAt), theme("focus")));
    app.key("Return");
    app.waitSeconds(0.4);
    EXPECT_NE(app.find("NewPractice"), nullptr) << "still on the practice list";
}

TEST_P(ControlStates, TheFirstPagesBackArrowIsDisabledAndTakesNoTap) {
    openPractice();
    const std::string first = app.text("QuestionCount").value_or("");
    ASSERT_EQ(first.substr(0, 2), "1/");
    ASSERT_NE(app.find("back"), nullptr);
    EXPECT_FALSE(app.find("back")->get<platform::Button>()->interactable());
    EXPECT_TRUE(platform::drawnDisabled(*app.find("back")));
    // Drawn faded: its border is lighter than the forward arrow's.
    const Rect back = rectOf("back");
    const Rect forward = rectOf("forward");
    const Color backEdge = pixel({back.x + 1.0f, back.y + back.h / 2});
    const Color forwardEdge = pixel({forward.x + 1.0f, forward.y + forward.h / 2});
    EXPECT_FALSE(near(backEdge, forwardEdge));

    press(*app.centre("back"));
    EXPECT_EQ(app.runtime().events().shownPress(), nullptr);
    release(*app.centre("back"));
    app.waitSeconds(0.4);
    EXPECT_EQ(app.text("QuestionCount"), first);
    for (int i = 0; i < 20; ++i) {
        app.key("Tab");
        EXPECT_NE(ring(), "back") << "a disabled control takes no focus";
    }

    ASSERT_TRUE(app.tap("forward"));
    app.waitSeconds(0.4);
    EXPECT_TRUE(app.find("back")->get<platform::Button>()->interactable());
    ASSERT_TRUE(app.tap("back"));
    app.waitSeconds(0.4);
    EXPECT_EQ(app.text("QuestionCount"), first);
}

// A review row's flag is a toggle that takes no press, but it shows its row's state: drawn in
// full, as part of the row that takes the press.
TEST_P(ControlStates, AReviewRowsFlagIsNotDrawnDisabled) {
    openPractice();
    app.key("m");
    app.key("r");
    app.waitSeconds(0.5);
    const platform::Element* flag = app.find("MarkFlag");
    ASSERT_NE(flag, nullptr);
    ASSERT_TRUE(flag->get<platform::Toggle>()->isOn());
    EXPECT_FALSE(flag->get<platform::Toggle>()->interactable());
    EXPECT_FALSE(platform::drawnDisabled(*flag));
}

TEST_P(ControlStates, TheChosenThemeIsFilledInTheSelectedColour) {
    ASSERT_TRUE(app.tap("OpenStartSettings"));
    app.waitSeconds(0.4);
    const char* chosen = GetParam() == Choice::Dark ? "ThemeDark" : "ThemeLight";
    const char* other = GetParam() == Choice::Dark ? "ThemeLight" : "ThemeDark";
    EXPECT_TRUE(near(pixel(corner(chosen)), theme("selected")));
    EXPECT_TRUE(near(pixel(corner(other)), theme("quietButton")));
    ASSERT_TRUE(app.tap("ThemeSystem"));
    app.frames(2);
    EXPECT_TRUE(near(pixel(corner("ThemeSystem")), theme("selected")));
    EXPECT_TRUE(near(pixel(corner(chosen)), theme("quietButton")));
}

INSTANTIATE_TEST_SUITE_P(Themes, ControlStates, ::testing::Values(Choice::Light, Choice::Dark),
                         [](const ::testing::TestParamInfo<Choice>& shown) {
                             return shown.param == Choice::Dark ? "Dark" : "Light";
                         });

// Each UI part's colour against every colour it is drawn on, in both themes (WCAG 1.4.11).
TEST(ThemeColours, UiPartsStandOutAtThreeToOneFromWhatTheySitOn) {
    struct Part {
        const char* colour;
        std::vector<const char*> on;
        double wanted = 3.0;
    };
    const std::vector<Part> parts = {
        {"controlBorder", {"surface", "background"}},     // buttons' and toggles' outline
        {"optionBox", {"surface", "selected"}},           // a checkbox's border
        {"iconMuted", {"surface", "selected"}},           // radio rings, the mark's off icon
        {"accentIcon", {"surface", "selected"}},          // check marks
        {"markOn", {"surface", "selected"}},              // the mark flag, on
        {"markOff", {"surface"}},                         // the review list's flag, off
        {"track", {"surface", "toolbar", "background"}},  // slider tracks
        {"progress", {"surface", "toolbar"}},             // slider fills
        {"dragCell", {"surface"}},                        // an empty drop cell
        {"dragItemBorder", {"dragPool", "dragItem", "surface"}},  // a drag item's outline
        {"focus", {"surface", "background"}},
        // The ring's two colours so far apart that one of them stands out on any background.
        {"focus", {"focusHalo"}, 9.0},
        {"text", {"selected"}, 4.5},  // a selected choice's words
        {"accentText", {"selected"}, 4.5},
    };
    platform::Palette palette;
    ASSERT_TRUE(palette.load(readFile(kSource / "content/theme.json")));
    for (const Theme theme : {Theme::Light, Theme::Dark}) {
        const char* themeName = theme == Theme::Dark ? "Dark" : "Light";
        for (const Part& part : parts) {
            const auto fore = palette.colorIn(theme, part.colour);
            ASSERT_TRUE(fore) << themeName << " lacks " << part.colour;
            for (const char* under : part.on) {
                const auto back = palette.colorIn(theme, under);
                ASSERT_TRUE(back) << themeName << " lacks " << under;
                EXPECT_GE(contrast(*fore, *back), part.wanted)
                    << themeName << ": " << part.colour << " on " << under;
            }
        }
    }
}

}  // namespace
