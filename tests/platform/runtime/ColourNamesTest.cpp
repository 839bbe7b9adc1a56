// Colours by name in layouts: resolved against the palette as frames are drawn, so that the
// theme shown can change under a built screen; literal colours stay as they are.
#include <gtest/gtest.h>

#include <string>

#include "platform/io/LogCapture.h"
#include "platform/render/Palette.h"
#include "platform/runtime/LayoutBuild.h"
#include "platform/runtime/RuntimeFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace platform {
namespace {

using testing_support::RuntimeFixture;

// Dark leaves out "paper" on purpose, so one pair of themes covers both a colour that changes with
// the theme and one that has to fall back. Its last two digits are alpha: 0x80 is 128 of 255.
const char* kTheme = R"({"Light": {"ink": "#102030", "paper": "#FFFFFF80"},
                         "Dark": {"ink": "#E0E0E0"}})";

const char* kLayout = R"({"name": "Root", "components": [{"type": "Image", "color": "paper"}],
  "children": [{"name": "Named", "components": [{"type": "Label", "color": "ink"}]},
               {"name": "Literal", "components": [{"type": "Label", "color": "#FF0000"}]}]})";

// Takes channels from 0 to 255 and divides as Color needs, so 0x80 becomes 128/255, about 0.502.
// Alpha is opaque unless given.
Color rgb(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

TEST(ColourNames, NamesFollowTheThemeShownAndLiteralsStay) {
    RuntimeFixture fx;
    Palette palette;
    ASSERT_TRUE(palette.load(kTheme));
    // The last member of the context turns strict checking on: the build fails on a name the
    // palette lacks.
    auto built = LayoutBuild::buildAll("screens/s.json", kLayout,
                                       {&RuntimeFixture::registry(), {}, &palette, true});
    ASSERT_TRUE(built.ok()) << built.error().message;
    // The three colours are copied out once, before the theme changes. Resolving the same copies
    // again below shows that a named Color keeps its link to the name and not the channels found
    // at build time.
    const Color named = (*built)->findPath("Named")->get<Label>()->color();
    const Color literal = (*built)->findPath("Literal")->get<Label>()->color();
    const Color paper = (*built)->get<Image>()->color();
    EXPECT_EQ(palette.resolve(named), rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(palette.resolve(paper), rgb(255, 255, 255, 0x80));
    EXPECT_EQ(palette.resolve(literal), rgb(255, 0, 0));
    palette.setTheme(Theme::Dark);
    EXPECT_EQ(palette.resolve(named), rgb(0xE0, 0xE0, 0xE0));
    EXPECT_EQ(palette.resolve(paper), rgb(255, 255, 255, 0x80))
        << "the light one where dark has none";
    EXPECT_EQ(palette.resolve(literal), rgb(255, 0, 0));
}

// The one layout is built twice with only the strict flag changed. The strict build names the JSON
// path of the bad colour, while the lenient one still yields a tree whose label resolves to opaque
// black.
TEST(ColourNames, AnUnknownNameIsRefusedWhenStrictElseDrawnBlackWithALogLine) {
    RuntimeFixture fx;
    Palette palette;
    ASSERT_TRUE(palette.load(kTheme));
    const std::string layout = R"({"components": [{"type": "Label", "color": "inc"}]})";
    auto strict = LayoutBuild::buildAll("screens/s.json", layout,
                                        {&RuntimeFixture::registry(), {}, &palette, true});
    ASSERT_FALSE(strict.ok());
    EXPECT_EQ(strict.error().message,
              "screens/s.json: /components/0/color: unknown colour name \"inc\"");
    // The capture starts before the lenient build, since the line is expected from that build.
    LogCapture log;
    auto lenient = LayoutBuild::buildAll("screens/s.json", layout,
                                         {&RuntimeFixture::registry(), {}, &palette, false});
    ASSERT_TRUE(lenient.ok()) << lenient.error().message;
    EXPECT_EQ(palette.resolve((*lenient)->get<Label>()->color()), rgb(0, 0, 0));
    EXPECT_TRUE(log.contains("layout: unknown colour name \"inc\", drawn black"));
}

// A refusal leaves the palette empty even when the other theme in the text is well formed, so no
// half of a theme file is kept.
TEST(ColourNames, AThemeFileTheAppCannotUseIsRefusedWhole) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"[]", "theme.json: must be an object with \"Light\" and \"Dark\""},
        {R"({"Light": {}})", "theme.json: /Dark: must be an object of colours"},
        {R"({"Light": {}, "Dark": {}, "Sepia": {}})", "theme.json: unknown key \"Sepia\""},
        {R"({"Light": {"a b": "#000000"}, "Dark": {}})",
         "theme.json: /Light/a b: a colour name is letters, digits, '-', '_' and '.'"},
        {R"({"Light": {"ink": "#12345"}, "Dark": {}})",
         "theme.json: /Light/ink: must be \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"Light": {"ink": [0, 0, 0]}, "Dark": {}})",
         "theme.json: /Light/ink: must be \"#RRGGBB\" or \"#RRGGBBAA\""},
    };
    // Each text gets a new palette, so empty() speaks for that load alone. An accepted text ends
    // the test, as there would be no error to compare.
    for (const auto& c : cases) {
        Palette palette;
        const Status loaded = palette.load(c.text);
        ASSERT_FALSE(loaded) << c.text;
        EXPECT_EQ(loaded.message(), c.error);
        EXPECT_TRUE(palette.empty()) << c.text;
    }
}

}  // namespace
}  // namespace platform
