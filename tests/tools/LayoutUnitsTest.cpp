// exam-tools layout-units: a layout in layout units becomes one in dp that shows the same on the
// reference phone.
#include "support/AppRegistry.h"
#include "tools/LayoutUnits.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace exam {
namespace {

using testing_support::appRegistry;

// Lengths are divided by 2.625 and rounded to half a dp; anchors, pivots, scales, colours,
// slider values and the behaviours' other numbers stay.
TEST(LayoutUnits, ConvertsEveryLengthAndNothingElse) {
    // Some numbers are there to catch a wrong conversion: the slider's 30, 80 and 50 and the
    // layer's order 21 could pass for lengths, and 21 would become 8 if it were divided. The child
    // has a size of its own to show that the conversion goes down into children.
    const char* layout = R"({"name": "S",
      "rect": {"anchorMin": [0, 1], "pivot": [0.5, 1], "position": [0, -350], "size": [100, 144],
               "offsetMin": [21, 0], "maxWidth": 900, "minHeight": 1000, "scale": [2, 2]},
      "components": [
        {"type": "Label", "text": "x", "fontSize": 40, "color": [1, 0, 0]},
        {"type": "VerticalLayoutGroup", "spacing": 12, "padding": {"left": 24, "top": 6}},
        {"type": "Slider", "min": 30, "max": 80, "value": 50},
        {"type": "ScoreChart", "listShift": 420},
        {"type": "OverlayLayer", "order": 21}],
      "children": [{"name": "C", "rect": {"size": [-100, 100]}}]})";
    const auto converted = layoutToDp("screens/s.json", layout, appRegistry());
    ASSERT_TRUE(converted) << converted.error().message;
    EXPECT_TRUE(converted->changed);
    // The ordered kind of json keeps the keys as they stand in the text. The plain kind sorts them
    // by name, so the next check could not tell that "units" is written first.
    const auto j = nlohmann::ordered_json::parse(converted->text);
    EXPECT_EQ(j.begin().key(), "units");  // first, where an author looks
    EXPECT_EQ(j["units"], "dp");
    // -350 / 2.625 is -133.33, and the nearest half is -133.5. In the size below, 144 gives 54.86
    // and so 55.
    EXPECT_EQ(j["rect"]["position"], nlohmann::json::array({0, -133.5}));
    EXPECT_EQ(j["rect"]["size"], nlohmann::json::array({38, 55}));
    EXPECT_EQ(j["rect"]["offsetMin"], nlohmann::json::array({8, 0}));
    EXPECT_EQ(j["rect"]["maxWidth"], 343);
    EXPECT_EQ(j["rect"]["minHeight"], 381);
    EXPECT_EQ(j["rect"]["anchorMin"], nlohmann::json::array({0, 1}));
    EXPECT_EQ(j["rect"]["scale"], nlohmann::json::array({2, 2}));
    const auto& c = j["components"];
    EXPECT_EQ(c[0]["fontSize"], 15);
    EXPECT_EQ(c[0]["color"], nlohmann::json::array({1, 0, 0}));
    EXPECT_EQ(c[1]["spacing"], 4.5);
    // 6 / 2.625 is 2.29, which is nearer to 2.5 than to 2; 24 gives 9.14 and so 9.
    EXPECT_EQ(c[1]["padding"], (nlohmann::json{{"left", 9}, {"top", 2.5}}));
    EXPECT_EQ(c[2]["max"], 80);
    EXPECT_EQ(c[3]["listShift"], 160);
    EXPECT_EQ(c[4]["order"], 21);
    EXPECT_EQ(j["children"][0]["rect"]["size"], nlohmann::json::array({-38, 38}));
}

TEST(LayoutUnits, LeavesAFileThatNamesItsUnitsAndRefusesOneThatIsNoLayout) {
    const char* dp = R"({"units": "dp", "rect": {"size": [100, 100]}})";
    const auto same = layoutToDp("screens/s.json", dp, appRegistry());
    ASSERT_TRUE(same);
    EXPECT_FALSE(same->changed);
    // Compared as text, so a rewrite with equal values but other spacing would fail too.
    EXPECT_EQ(same->text, dp);
    // The array is cut off, so this is not valid JSON, and closed it would still not be an object.
    const auto broken = layoutToDp("screens/s.json", "[1, 2", appRegistry());
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error().message, "screens/s.json: not a layout file (a JSON object)");
}

}  // namespace
}  // namespace exam
