#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/ui/ElementTree.h"
#include "practice/PracticeScreen.h"

namespace testing_support {
namespace {

constexpr float kDensity = 420.0f;
// Less half a pixel: the tree gives whole pixels.
constexpr float kRowMinPixels = 56.0f * kDensity / 160.0f - 0.5f;

std::string option(std::size_t i) {
    return "Answer" + std::to_string(i);
}

// What the screen shows at the path's end (".../Answer1/Status"), as the tree reads it.
std::optional<platform::VisibleElement> shown(Harness& h, const std::string& pathEnd) {
    h.frames(1);
    for (const platform::VisibleElement& e : platform::visibleElements(h.runtime().scene())) {
        if (e.path.ends_with("/" + pathEnd)) {
            return e;
        }
    }
    return std::nullopt;
}

std::vector<bool> optionStates(Harness& h, std::size_t count) {
    std::vector<bool> on;
    for (std::size_t i = 0; i < count; ++i) {
        on.push_back(h.isOn(option(i)).value_or(false));
    }
    return on;
}

struct ScreenCase {
    int width;
    int height;
};

class OptionRows : public ::testing::TestWithParam<ScreenCase> {};

// Every row is a finger's target, and a tap anywhere between two options' texts lands on one.
TEST_P(OptionRows, AreTallTargetsWithNoGapBetweenThem) {
    const ScreenCase screen = GetParam();
    PracticeScreen p(screen.width, screen.height, false, kDensity);
    p.open("NewPractice");
    Harness& h = p.h();
    for (const int page : {1, 2}) {
        p.goTo(page);
        std::size_t count = 0;
        while (h.find(option(count))) {
            ++count;
        }
        ASSERT_GE(count, 2u) << "page " << page;
        for (std::size_t i = 0; i + 1 < count; ++i) {
            h.scrollIntoView(option(i + 1));
            const auto row = shown(h, option(i));
            const auto next = shown(h, option(i + 1));
            const auto text = shown(h, option(i) + "/Label");
            const auto nextText = shown(h, option(i + 1) + "/Label");
            ASSERT_TRUE(row && next && text && nextText) << "page " << page << " row " << i;
            EXPECT_GE(row->rect.h, kRowMinPixels) << "page " << page << " row " << i;
            EXPECT_GE(next->rect.h, kRowMinPixels) << "page " << page << " row " << i;
            EXPECT_LE(next->rect.y, row->rect.y + row->rect.h + 0.5f) << "page " << page;
            // Between the texts, at both ends of the row (the tree's y runs down, a tap's up).
            const float gapY = (text->rect.y + text->rect.h + nextText->rect.y) / 2.0f;
            for (const float x : {row->rect.x + 4.0f, row->rect.x + row->rect.w - 4.0f}) {
                const std::vector<bool> before = optionStates(h, count);
                h.play(platform::Gestures::tap({x, static_cast<float>(screen.height) - gapY}));
                const std::vector<bool> after = optionStates(h, count);
                int changed = 0;
                for (std::size_t k = 0; k < count; ++k) {
                    changed += before[k] != after[k] ? 1 : 0;
                }
                EXPECT_TRUE(after[i] != before[i] || after[i + 1] != before[i + 1])
                    << "page " << page << " between rows " << i << " and " << i + 1 << " at x "
                    << x;
                EXPECT_LE(changed, 2);  // one toggled, and in a group the one it replaced
            }
        }
    }
}

std::string screenName(const ::testing::TestParamInfo<ScreenCase>& param) {
    return std::to_string(param.param.width) + "x" + std::to_string(param.param.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, OptionRows,
                         ::testing::Values(ScreenCase{1080, 2400}, ScreenCase{2400, 1080}),
                         screenName);

// The reveal marks the options themselves: the right ones with a check, a wrong choice with a
// cross, by icon as well as colour; hiding it again takes the icons away.
TEST(OptionRows, TheRevealMarksCorrectAndWrongChoicesOnTheOptions) {
    PracticeScreen p(1080, 2400, false, kDensity);
    p.open("NewPractice");
    Harness& h = p.h();
    p.goTo(2);  // several right options: B and D
    EXPECT_TRUE(h.tap("Answer0"));
    EXPECT_TRUE(h.tap("Answer1"));
    EXPECT_TRUE(h.tap("AnswerButton"));
    p.settle();
    const struct {
        std::size_t option;
        const char* icon;
    } marks[] = {{0, "icon-cross"}, {1, "icon-check"}, {2, nullptr}, {3, "icon-check"}};
    for (const auto& m : marks) {
        h.scrollIntoView(option(m.option));
        const auto icon = shown(h, option(m.option) + "/Status");
        if (m.icon) {
            ASSERT_TRUE(icon) << option(m.option);
            EXPECT_EQ(icon->label, m.icon) << option(m.option);
        } else {
            EXPECT_FALSE(icon) << option(m.option);
        }
    }
    EXPECT_NE(h.find("WrongMark"), nullptr);  // the page's result stays beside them

    EXPECT_TRUE(h.tap("AnswerButton"));
    p.settle();
    for (const auto& m : marks) {
        EXPECT_FALSE(shown(h, option(m.option) + "/Status")) << option(m.option);
    }
    EXPECT_EQ(h.isOn("Answer0"), true);  // the choice is kept
}

}  // namespace
}  // namespace testing_support
