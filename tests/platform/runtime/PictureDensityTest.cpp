/*
 * Checks which file of a picture is loaded for a screen, and that the choice does not change the
 * picture's size in the layout. Each test writes files into the content folder, sets the backend's
 * screen size, runs a frame so that the runtime takes up that size, and only then asks for the
 * picture. The fake backend lists the files it was asked to load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/RuntimeFixture.h"

namespace platform {
namespace {

using testing_support::RuntimeFixture;

// The layout is 1920 units high, so a screen's pixel height over 1920 is its pixels per unit.
struct Case {
    Vec2 screen;
    std::vector<std::string> files;  // in images/
    std::string loaded;
};

TEST(PictureDensity, TheLoaderTakesTheVariantForTheScreensPixelsPerLayoutUnit) {
    const std::vector<std::string> all{"photo.png", "photo@2x.png", "photo@3x.png"};
    // The lowest density that is enough wins, with 10% of slack: 2100/1920 is 1.09 and stays at
    // 1x, 2400/1920 is 1.25 and goes to 2x. With 2x missing it goes up to 3x, not down to 1x. If
    // nothing is dense enough, the densest file is used. Density counts before file type, and at
    // equal density png comes before jpg.
    const std::vector<Case> cases{
        {{540, 960}, all, "photo.png"},       // 0.5
        {{1080, 1920}, all, "photo.png"},     // 1
        {{1080, 2100}, all, "photo.png"},     // 1.09: within 10% of 1x
        {{1080, 2400}, all, "photo@2x.png"},  // 1.25
        {{1440, 3200}, all, "photo@2x.png"},  // 1.67
        {{1440, 4200}, all, "photo@2x.png"},  // 2.19: within 10% of 2x
        {{1800, 4800}, all, "photo@3x.png"},  // 2.5
        {{2160, 7680}, all, "photo@3x.png"},  // 4: the densest there is
        {{1080, 2400}, {"photo.png"}, "photo.png"},
        {{1080, 2400}, {"photo.png", "photo@3x.png"}, "photo@3x.png"},
        {{1080, 1920}, {"photo@2x.png"}, "photo@2x.png"},  // no 1x: the only file there is
        {{1440, 3200}, {"photo.png", "photo@2x.jpg"}, "photo@2x.jpg"},
        {{1440, 3200}, {"photo.jpg", "photo@2x.png", "photo@2x.jpg"}, "photo@2x.png"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps files, loaded pictures and the list of loads from
        // carrying over.
        RuntimeFixture fx;
        for (const std::string& file : c.files) {
            fx.content.write("images/" + file, "picture");
        }
        fx.backend.size = c.screen;
        fx.frames(1);
        ASSERT_NE(fx.runtime.picture("photo"), nullptr) << c.screen.x << "x" << c.screen.y;
        EXPECT_EQ(fx.backend.loaded, std::vector<std::string>{c.loaded})
            << c.screen.x << "x" << c.screen.y;
    }
}

TEST(PictureDensity, ADenserVariantKeepsTheNaturalSizeOfThePicture) {
    RuntimeFixture fx;
    fx.content.write("images/photo@2x.png", "picture");  // the fake decodes it as 400 x 300
    fx.content.write("images/photo.png", "picture");
    // 3840/1920 is 2, so the 2x file is chosen. Its 400 x 300 pixels are divided by that ratio to
    // give the 200 x 150 expected below.
    fx.backend.size = {1080, 3840};
    fx.frames(1);
    fx.layout("Prefabs/Row", R"({"name": "Row",
        "components": [{"type": "Image", "picture": "photo", "nativeSize": true}]})");
    Element* root = fx.runtime.scene().addRoot(std::make_unique<Element>("Root"));
    Element* row = fx.runtime.instantiate({"Prefabs/Row", {}}, *root);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(fx.backend.loaded, std::vector<std::string>{"photo@2x.png"});
    EXPECT_EQ(row->size(), (Vec2{200, 150}));
    EXPECT_EQ(fx.runtime.picture("photo")->pixelRatio(), 2);
}

TEST(PictureDensity, ANameThatWouldLeaveTheFolderLoadsNothing) {
    RuntimeFixture fx;
    // The file does exist, one level above images/, and has the density this screen asks for. The
    // null below is therefore due to the name and not to a missing file.
    fx.content.write("secret@2x.png", "picture");
    fx.backend.size = {1080, 2400};
    fx.frames(1);
    EXPECT_EQ(fx.runtime.picture("../secret"), nullptr);
    EXPECT_TRUE(fx.backend.loaded.empty());
}

}  // namespace
}  // namespace platform
