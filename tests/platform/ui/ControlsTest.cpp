/*
 * Exercises toggles, toggle groups and sliders by changing them from code, with no pointer events.
 * The tests attach listeners that record or count notifications, then check that record along with
 * the control's state. The shared rule is that an ordinary setter notifies before it returns, and
 * only when the value really changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/support/UiFixture.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {
namespace {

using testing_support::UiFixture;

TEST(Toggle, SettingFromCodeRunsTheHandlerAtOnceAndShowsTheCheckMark) {
    UiFixture ui;
    Element* e = UiFixture::box(*ui.root, "T", 0, 0, 10, 10);
    Element* mark = UiFixture::hitBox(*e, "Check", 0, 0, 10, 10);
    Toggle& toggle = e->add<Toggle>();
    toggle.setCheckMark(mark);
    std::vector<bool> seen;
    // Reading isOn inside the listener shows that the new state is already stored when the handler
    // runs.
    toggle.onValueChanged().listen([&] { seen.push_back(toggle.isOn()); });
    EXPECT_TRUE(mark->get<Image>()->hidden());
    toggle.setIsOn(true);
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    EXPECT_FALSE(mark->get<Image>()->hidden());
    toggle.setIsOn(true);
    toggle.setIsOnWithoutNotify(false);
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    EXPECT_TRUE(mark->get<Image>()->hidden());
}

TEST(ToggleGroup, TurningOneOnTurnsTheOthersOff) {
    UiFixture ui;
    ToggleGroup& group = ui.root->add<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes;
    for (int i = 0; i < 3; ++i) {
        Toggle& t = UiFixture::box(*ui.root, "T", 0, 0, 10, 10)->add<Toggle>();
        t.setGroup(&group);
        t.onValueChanged().listen([&changes, i] { changes.push_back(i); });
        toggles.push_back(&t);
    }
    // This logs 0; turning on 2 then logs 0 again as it goes off, followed by 2.
    toggles[0]->setIsOn(true);
    toggles[2]->setIsOn(true);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(changes, (std::vector<int>{0, 0, 2}));  // the old one goes off first

    toggles[2]->setIsOn(false);  // the group keeps one on
    EXPECT_TRUE(toggles[2]->isOn());
    group.setAllowSwitchOff(true);
    toggles[2]->setIsOn(false);
    EXPECT_FALSE(group.anyOn());
}

TEST(Slider, SettingItsOwnValueRunsNothingAndValuesAreClamped) {
    UiFixture ui;
    Slider& slider = UiFixture::box(*ui.root, "S", 0, 0, 100, 10)->add<Slider>();
    int runs = 0;
    slider.onValueChanged().listen([&] { ++runs; });
    slider.setRange(1, 175);
    EXPECT_EQ(slider.value(), 1.0f);
    EXPECT_EQ(runs, 1);  // the value moved into the range
    slider.setValue(1);
    EXPECT_EQ(runs, 1);
    slider.setValue(500);
    EXPECT_EQ(slider.value(), 175.0f);
    EXPECT_EQ(runs, 2);
    // 175 is already whole, so this runs nothing; 12.4 then rounds to 12 for the third run, and
    // 12.2 lands on the same 12.
    slider.setWholeNumbers(true);
    slider.setValue(12.4f);
    EXPECT_EQ(slider.value(), 12.0f);
    slider.setValue(12.2f);
    EXPECT_EQ(runs, 3);
}

}  // namespace
}  // namespace platform
