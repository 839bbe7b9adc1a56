// Walks every screen a user meets (the start screen's choice, lists, settings and delete dialog;
// the practice screen's pages, answer, picture, settings, exam messages, review list and result)
// on the screen sizes users have, at a phone's and a tablet's or desktop's density, in both
// themes, at the smallest and largest text setting, and once more after the screen turns to
// landscape and back; each state must give a finger 48 dp, the eye 12 sp, and hold the geometry
// GeometryCheck checks. The whole matrix takes about 16 s in a debug build, one test a size.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "config/Settings.h"
#include "platform/runtime/GeometryCheck.h"
#include "platform/ui/EventSystem.h"
#include "support/Harness.h"
#include "support/ScreenQueries.h"

namespace {

using platform::GeometryCheck;
using platform::Runtime;
using testing_support::bundledAt;
using testing_support::Harness;

struct Case {
    int width;
    int height;
    float dpi;
    bool dark;
    int font;  // the practice screen's text size setting
};

constexpr int kSmallestFont = 30;  // the ends of the settings panel's font slider
constexpr int kLargestFont = 80;

std::string caseText(const Case& c) {
    return std::to_string(c.width) + "x" + std::to_string(c.height) + "@" +
           std::to_string(static_cast<int>(c.dpi)) + (c.dark ? " dark" : " light") + " font " +
           std::to_string(c.font);
}

// Problems the check finds in screens being reworked elsewhere; each names the state (its
// first words; empty: any), a piece of the problem line, and why it is left for now.
struct Known {
    std::string_view state;
    std::string_view problem;
    std::string_view reason;
};

const std::vector<Known> kKnown = {
    {"review list", "ExamTitleText\" [", "the exam name runs into the clock on a narrow title bar"},
    {"", "TitleText\" [", "the attempt's name runs under the swipe icon on a narrow title bar"},
    {"single-choice page turned", "PanelQuestion\" is",
     "a low landscape screen leaves the page list 26 dp: the page's panes are being reworked"},
    {"single-choice page", "\"Answer2\" cannot be tapped",
     "the page scrolls its last option no higher than the arrows on a short phone"},
    {"", "NavLeft/Mark", "the mark and answer buttons meet on a phone 274 dp wide"},
};

bool known(const std::string& state, const std::string& problem) {
    for (const Known& k : kKnown) {
        if (state.starts_with(k.state) && problem.find(k.problem) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Walks the screens of one case, collecting each problem once.
class Walk {
public:
    explicit Walk(const Case& c) : case_(c) {
        app_ = std::make_unique<Harness>(bundledAt(c.width, c.height, c.dpi));
    }

    std::set<std::string> run() {
        if (!app_->opened()) {
            problems_.insert(caseText(case_) + ": " + app_->opened().message());
            return problems_;
        }
        app_->runtime().setThemeChoice(case_.dark ? Runtime::ThemeChoice::Dark
                                                  : Runtime::ThemeChoice::Light);
        app_->frames(2);
        walk();
        if (!reachedTheEnd_) {  // so that no state goes unchecked unseen
            problems_.insert(caseText(case_) + ": the walk ended after " + state_);
        }
        return problems_;
    }

private:
    void walk() {
        check("start choice");
        if (!tap("OpenStartSettings", 0.3)) {
            return;
        }
        check("start settings");
        if (!tap("CloseStartSettings", 0.3) || !tap("ShowPracticeUI", 0.4)) {
            return;
        }
        check("empty practice list");
        exam::Settings::control->fontSize = case_.font;
        if (!tap("NewPractice", 4.5)) {
            return;
        }
        check("single-choice page");
        turnAndBack("single-choice page");
        tap("Answer2", 0.1, "QuestionText");  // the answer shows without a choice as well
        if (!tap("AnswerButton", 0.5, "QuestionText")) {
            return;
        }
        check("revealed answer");
        if (!tap("forward", 0.5)) {
            return;
        }
        check("multiple-choice page");
        if (!tap("forward", 0.5) || !tap("QuestionImage", 0.5, "QuestionText")) {
            return;
        }
        check("enlarged picture");
        if (!tap("CloseImage", 0.3) || !tap("forward", 0.5)) {
            return;
        }
        check("drag page");
        if (!tap("OpenSettings", 0.3)) {
            return;
        }
        check("practice settings");
        if (!tap("CloseSettings", 0.3) || !tap("GoToStart", 1.0)) {
            return;
        }
        check("practice list");
        if (!tap("ShowStartUI", 0.4) || !tap("ShowExamUI", 0.4, "ModeCaption") ||
            !tap("NewExam", 2.0)) {
            return;
        }
        check("exam start message");
        if (!tap("examStart", 0.5) || !tap("Review", 0.5)) {
            return;
        }
        check("review list");
        if (!tap("EvaluateButton", 0.5)) {
            return;
        }
        check("result");
        if (!tap("closeResult", 0.5) || !tap("GoToStart", 1.0)) {
            return;
        }
        check("exam list");
        if (!tap("delete", 0.3)) {
            return;
        }
        check("delete dialog");
        exam::Settings::control->ExamTime = 2.0f;  // the next exam's time is up at once
        if (!tap("CancelDeleteSavedFile", 0.3) || !tap("NewExam", 2.0) || !tap("examStart", 3.0)) {
            return;
        }
        check("time-up");
        reachedTheEnd_ = testing_support::shown(*app_, "Msg_TimeUp");
    }

    void check(const std::string& state) {
        state_ = state;
        for (const std::string& p :
             GeometryCheck::run(app_->runtime(), GeometryCheck::kTouchSizes)) {
            report(p);
        }
    }

    // One line: the state last checked, the case, the problem.
    void report(const std::string& problem) {
        if (!known(state_, problem)) {
            problems_.insert(state_ + " " + caseText(case_) + ": " + problem);
        }
    }

    // Portrait to landscape and back (or the other way), each laid out again.
    void turnAndBack(const std::string& state) {
        const auto size = [&](int w, int h) {
            EXPECT_TRUE(app_->backend().resize(w, h));
            app_->waitSeconds(0.3);
        };
        size(case_.height, case_.width);
        check(state + " turned");
        size(case_.width, case_.height);
        check(state + " turned back");
    }

    // Taps as a finger would, scrolling `scroller` once when the control is below the fold;
    // a control out of reach is a problem and ends the walk.
    bool tap(std::string_view name, double wait, std::string_view scroller = {}) {
        platform::Element* e = app_->find(name);
        if (!e) {
            report("no \"" + std::string(name) + "\" to tap");
            return false;
        }
        auto why = whyNotTappable(*e);
        // Drags the page by as much as brings the control to the screen's middle.
        for (int swipes = 0; why && !scroller.empty() && swipes < 3; ++swipes) {
            const float lift = static_cast<float>(case_.height) / 2.0f - app_->centre(name)->y;
            EXPECT_TRUE(app_->swipe(scroller, {0.0f, std::clamp(lift, -800.0f, 800.0f)}));
            app_->waitSeconds(0.5);
            e = app_->find(name);
            why = e ? whyNotTappable(*e) : why;
        }
        if (why) {
            report("\"" + std::string(name) + "\" cannot be tapped: " + *why);
            return false;
        }
        EXPECT_TRUE(app_->tap(name));
        app_->waitSeconds(wait);
        return true;
    }

    // As the check says, and a press at its centre must reach it (or a control it is in): a
    // picture scrolled below its list's edge takes no press there.
    std::optional<std::string> whyNotTappable(const platform::Element& e) {
        if (auto why = GeometryCheck::whyNotPressable(app_->runtime(), e)) {
            return why;
        }
        const platform::Element* target =
            platform::EventSystem::pressTarget(app_->runtime().scene(), *app_->centre(e.name()));
        if (!target || (target != &e && !target->isDescendantOf(e) && !e.isDescendantOf(*target))) {
            return "a press at its centre reaches " +
                   (target ? "\"" + target->name() + "\"" : std::string("nothing"));
        }
        return std::nullopt;
    }

    Case case_;
    std::unique_ptr<Harness> app_;
    std::string state_ = "boot";
    bool reachedTheEnd_ = false;
    std::set<std::string> problems_;
};

struct Size {
    int width;
    int height;
    std::vector<float> dpis;  // a phone's or a tablet's, and a desktop's or a larger phone's
};

const std::vector<Size> kSizes = {
    {720, 1600, {320.0f, 420.0f}},  {1080, 2400, {420.0f, 560.0f}}, {1440, 3200, {420.0f, 560.0f}},
    {1080, 1920, {320.0f, 420.0f}}, {1600, 2560, {240.0f, 320.0f}}, {2048, 1536, {240.0f, 320.0f}},
    {2400, 1080, {320.0f, 420.0f}},
};

class GeometrySweep : public testing::TestWithParam<Size> {};

// Each density of the size, both themes, the smallest and the largest text.
TEST_P(GeometrySweep, EveryScreenHoldsInEachThemeAndTextSize) {
    const Size& size = GetParam();
    std::set<std::string> all;
    for (float dpi : size.dpis) {
        for (bool dark : {false, true}) {
            for (int font : {kSmallestFont, kLargestFont}) {
                all.merge(Walk({size.width, size.height, dpi, dark, font}).run());
            }
        }
    }
    std::string text;
    for (const std::string& p : all) {
        text += p + "\n";
    }
    EXPECT_TRUE(all.empty()) << all.size() << " problems:\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Sizes, GeometrySweep, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<Size>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

}  // namespace
