/*
 * Drives AdControl inside a test harness, with screens and house adverts written to a temporary
 * content folder. A test boots the harness, calls the controller or taps the screen, lets frames
 * run, and then judges the outcome by logged event lines, the advert objects and drawn pixels.
 * Loads need time and events arrive with a later frame, so the waits between an action and its
 * checks are part of the tests. The log capture adds up banner and interstitial events alike,
 * which is why the expected counts often cover both.
 */
#include "ads/AdControl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ads/AdLayout.h"
#include "platform/io/LogCapture.h"
#include "platform/script/Gestures.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace exam {
namespace {

using platform::Color;
using platform::Gestures;
using platform::Vec2;
using testing_support::Harness;
using testing_support::HarnessOptions;

// A start screen carrying the configuration and the advert controller, a switch to tap, and
// a second screen to leave for.
constexpr const char* kStart = R"({
  "name": "Start", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
  "components": [{"type": "Image", "color": "#ECEFF4"}],
  "children": [
    {"name": "Keeper", "components": [{"type": "Settings"}, {"type": "AdControl"}]},
    {"name": "Title", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "size": [0, 200]},
     "components": [{"type": "Image", "color": "#1F3B73"},
                    {"type": "Label", "text": "Exam practice", "fontSize": 64,
                     "color": "#FFFFFF", "align": "center", "valign": "middle"}]},
    {"name": "Switch", "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                "size": [300, 300]},
     "components": [{"type": "Image", "color": "#2E6FD8"}, {"type": "Toggle"}]}]})";
// Carries no AdControl, so a controller found after loading this screen must have survived from
// the start screen.
constexpr const char* kOther = R"({"name": "Other", "components": [{"type": "Image"}]})";
// The order matters: the interstitial test expects the link of the first entry.
constexpr const char* kHouse = R"({"adverts": [
    {"title": "Tarnival Routing Professional", "text": "Practise the routing exam.",
     "link": "market://details?id=com.vorel.halvex"},
    {"title": "Tarnival Security Essentials", "text": "Pass the security exam first time.",
     "link": "market://details?id=com.vorel.velkor"}]})";

// Banner and interstitial log the same lines, so one of each loading makes a count of 2.
constexpr const char* kLoaded = "HandleAdLoaded event received";
constexpr const char* kOpened = "HandleAdOpened event received";
constexpr const char* kClosed = "HandleAdClosed event received";
constexpr const char* kLeaving = "HandleAdLeavingApplication event received";
constexpr const char* kFailed = "HandleFailedToReceiveAd event received with message: ";

// The colour of the start screen's own image, #ECEFF4; finding it where an advert would be means
// that none is drawn there.
const Color kBackground{0xEC / 255.0f, 0xEF / 255.0f, 0xF4 / 255.0f, 1.0f};

// Allows each channel to differ by less than 0.01, about two and a half steps of 255, to absorb
// rounding. Alpha is not compared.
bool near(Color a, Color b) {
    const auto close = [](float x, float y) { return x - y < 0.01f && y - x < 0.01f; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

// Counts through the whole subtree and passes over controllers whose element is destroyed but
// still hangs in the tree.
int controllersIn(const platform::Element& e) {
    int n = e.get<AdControl>() != nullptr && !e.destroyed() ? 1 : 0;
    for (const auto& child : e.children()) {
        n += controllersIn(*child);
    }
    return n;
}

// The harness's screen: pixels and dots per inch.
struct Screen {
    int width = 1080;
    int height = 1920;
    // At 160 dpi one pixel is one dp, so the default screen's positions can be read as either.
    float dpi = 160.0f;
};

class AdControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.write("screens/start.json", kStart);
        content.write("screens/other.json", kOther);
    }

    // Without `adverts` no house.json is written, and loads fail for want of adverts; an empty
    // `examJson` leaves exam.json unwritten. The returned reference is valid until the harness is
    // reset or booted again.
    Harness& boot(bool adverts = true, const std::string& examJson = {}, bool realFont = false,
                  Screen screen = {}) {
        if (adverts) {
            content.write("ads/house.json", kHouse);
        }
        if (!examJson.empty()) {
            content.write("exam.json", examJson);
        }
        HarnessOptions options;
        options.contentDir = content.path();
        options.density = 160.0f;  // a pixel a dp, as the positions below count
        options.realFont = realFont;
        options.width = screen.width;
        options.height = screen.height;
        options.density = screen.dpi;
        harness = std::make_unique<Harness>(options);
        // A fatal ASSERT needs a function returning void, so a failed opening is recorded here and
        // the test runs on.
        EXPECT_TRUE(harness->opened().ok()) << harness->opened().message();
        return *harness;
    }

    // Looks the controller up at every call and dereferences it unchecked, so a screen with an
    // AdControl must have been loaded first.
    static AdControl& ads() { return *AdControl::control; }
    // Half a second is enough for a requested advert to load or fail; the ten frames used in a
    // later test are not.
    void waitForLoads() { harness->waitSeconds(0.5); }
    // Counts y from the top, whereas taps count it from the bottom: the banner is read at 1920 -
    // 25 but tapped at 25.
    Color pixel(int x, int yFromTop) { return harness->backend().pixelAt(x, yFromTop); }
    void tapAt(Vec2 at) { harness->play(Gestures::tap(at)); }
    void tapClose() {
        // The rectangle is worked out for the default screen, so this helper suits tests that boot
        // without a Screen of their own.
        const platform::Rect close = platform::AdLayout({1080, 1920}, 160).closeButton();
        tapAt({close.x + close.w / 2, close.y + close.h / 2});
    }
    int controllers() {
        int n = 0;
        for (const auto& root : harness->runtime().scene().roots()) {
            n += controllersIn(*root);
        }
        return n;
    }

    platform::LogCapture log;
    testing_support::TempDir content;
    // Declared last and so destroyed first, while the content folder and the log capture still
    // exist.
    std::unique_ptr<Harness> harness;
};

TEST_F(AdControlTest, OneControllerAndOneBannerAcrossStartScreenLoads) {
    Harness& h = boot();
    ASSERT_NE(AdControl::control, nullptr);
    AdControl* first = AdControl::control;
    ads().ShowBannerAD();
    const platform::BannerAd* banner = ads().bannerView.get();
    waitForLoads();

    // Leaves the start screen, returns to it, then loads it over itself. Both loads of "start"
    // bring another Keeper with its own AdControl, which must give way to the first.
    for (const char* screen : {"other", "start", "start"}) {
        ASSERT_TRUE(h.runtime().loadScreen(screen).ok());
        h.frames(2);
    }
    EXPECT_EQ(AdControl::control, first);
    EXPECT_EQ(controllers(), 1);
    EXPECT_EQ(ads().bannerView.get(), banner);
    EXPECT_EQ(log.count("admob inited -------------"), 1u);
    EXPECT_FALSE(near(pixel(540, 1920 - 25), kBackground));  // the banner is still drawn
    // Gives any request made by a copy the time to load, so that it would show up in the count
    // below.
    waitForLoads();
    EXPECT_EQ(log.count(kLoaded), 2u);  // the copies asked for nothing
}

TEST_F(AdControlTest, RequestsTheInterstitialAtItsFirstFrameNotBefore) {
    content.write("ads/house.json", kHouse);
    HarnessOptions options;
    options.contentDir = content.path();
    // With no opening screen the test loads "start" itself and can look at the controller before a
    // frame has run, which boot() would not allow.
    options.screen.clear();
    harness = std::make_unique<Harness>(options);
    ASSERT_TRUE(harness->runtime().loadScreen("start").ok());
    ASSERT_NE(AdControl::control, nullptr);
    EXPECT_EQ(ads().interstitial, nullptr);
    EXPECT_TRUE(log.contains("admob inited -------------"));

    harness->frames(1);
    ASSERT_NE(ads().interstitial, nullptr);
    EXPECT_FALSE(ads().interstitial->isLoaded());
    waitForLoads();
    EXPECT_TRUE(ads().interstitial->isLoaded());
    EXPECT_EQ(log.count(kLoaded), 1u);
}

TEST_F(AdControlTest, ShowingALoadedInterstitialCoversTheScreenAndTakesItsTaps) {
    Harness& h = boot();
    waitForLoads();
    ads().showGoogleAd();
    h.frames(1);
    ASSERT_TRUE(ads().interstitial->isOpen());
    EXPECT_EQ(log.count(kOpened), 1u);
    EXPECT_FALSE(near(pixel(540, 1000), kBackground));

    // Switch lies under the advert, so its staying off shows that the advert took the tap.
    ASSERT_TRUE(h.tap("Switch"));  // the advert's body: its store link, then closed
    h.frames(1);                   // events are raised at the next frame
    EXPECT_EQ(h.isOn("Switch"), false);
    EXPECT_EQ(log.count(kLeaving), 1u);
    EXPECT_EQ(log.count(kClosed), 1u);
    EXPECT_TRUE(log.contains("Open URL market://details?id=com.vorel.halvex"));
    EXPECT_FALSE(ads().interstitial->isOpen());
    h.frames(1);
    // The point is 40 pixels below the centre at 960, within the 300 pixel high Switch, so its
    // blue #2E6FD8 is visible again.
    EXPECT_TRUE(near(pixel(540, 1000), {0x2E / 255.0f, 0x6F / 255.0f, 0xD8 / 255.0f, 1.0f}));
}

TEST_F(AdControlTest, ClosingAnAdvertRequestsTheNextInterstitial) {
    Harness& h = boot();
    waitForLoads();
    ads().showGoogleAd();
    // Kept for comparing addresses only; closing the advert replaces the object it points to.
    const platform::InterstitialAd* shown = ads().interstitial.get();
    h.frames(1);
    tapClose();
    h.frames(1);
    EXPECT_EQ(log.count(kClosed), 1u);
    // The close button must not follow the store link, unlike a tap on the advert's body.
    EXPECT_EQ(log.count(kLeaving), 0u);
    ASSERT_NE(ads().interstitial.get(), shown);
    EXPECT_FALSE(ads().interstitial->isLoaded());
    waitForLoads();
    EXPECT_TRUE(ads().interstitial->isLoaded());
    ads().showGoogleAd();
    h.frames(1);
    EXPECT_TRUE(ads().interstitial->isOpen());
}

TEST_F(AdControlTest, AnInterstitialStillLoadingIsReplacedByANewRequestAndNothingShows) {
    Harness& h = boot();
    h.frames(10);  // requested at the first frame, not loaded yet
    const platform::InterstitialAd* loading = ads().interstitial.get();
    // Called before the load has finished, this swaps the pending request for a new one at once,
    // without waiting for a frame.
    ads().showGoogleAd();
    EXPECT_NE(ads().interstitial.get(), loading);
    h.frames(1);
    EXPECT_FALSE(ads().interstitial->isOpen());
    EXPECT_EQ(log.count(kOpened), 0u);
    waitForLoads();
    EXPECT_EQ(log.count(kLoaded), 1u);  // the replaced request is gone with its events
    EXPECT_TRUE(ads().interstitial->isLoaded());
}

TEST_F(AdControlTest, AFailedLoadIsLoggedWithTheMessageAndTheNextTriggerTriesAgain) {
    Harness& h = boot(false);
    ads().ShowBannerAD();
    waitForLoads();
    const std::string line =
        kFailed + std::string("No fill: the content folder has no house adverts");
    EXPECT_EQ(log.count(line), 2u);  // the interstitial and the banner
    // A failed banner takes no room, although one that is still loading already reports its full
    // height.
    EXPECT_EQ(ads().bannerHeight(), 0);
    EXPECT_TRUE(near(pixel(540, 1920 - 25), kBackground));

    ads().showGoogleAd();
    h.frames(1);
    EXPECT_FALSE(ads().interstitial->isOpen());
    waitForLoads();
    // The third failure is that of the interstitial newly requested by showGoogleAd; the banner is
    // not tried again.
    EXPECT_EQ(log.count(line), 3u);
}

TEST_F(AdControlTest, TheBannerLoadsTapsThroughToItsLinkAndReportsItsHeight) {
    Harness& h = boot();
    EXPECT_EQ(ads().bannerHeight(), 0);  // no banner yet
    ads().hideBanner();                  // harmless without one
    ads().ShowBannerAD();
    EXPECT_EQ(ads().bannerHeight(), 90);  // 1080 dp wide: a tablet's 90 dp, known before it loads
    waitForLoads();
    EXPECT_EQ(log.count(kLoaded), 2u);

    tapAt({540, 25});
    h.frames(1);
    EXPECT_EQ(log.count(kOpened), 1u);
    EXPECT_EQ(log.count(kLeaving), 1u);
    // A banner tap reports opened and leaving but not closed, since the banner stays on the
    // screen.
    EXPECT_EQ(log.count(kClosed), 0u);

    ads().hideBanner();
    h.frames(1);
    EXPECT_TRUE(near(pixel(540, 1920 - 25), kBackground));
    // Hiding keeps the loaded banner: one frame after this call it is drawn again, with no wait
    // for a load.
    ads().showBanner();
    h.frames(1);
    EXPECT_FALSE(near(pixel(540, 1920 - 25), kBackground));
}

TEST_F(AdControlTest, AdvertsSwitchedOffInExamJsonShowNothing) {
    // House adverts are present here, so the failures must come from the switch and not from an
    // empty folder.
    Harness& h = boot(true, R"({"AdsEnabled": false})");
    ads().ShowBannerAD();
    waitForLoads();
    ads().showGoogleAd();
    h.frames(1);
    EXPECT_EQ(ads().bannerHeight(), 0);
    EXPECT_FALSE(ads().interstitial->isOpen());
    EXPECT_EQ(log.count(kLoaded), 0u);
    // One failure is the interstitial requested at the first frame, the other the banner.
    EXPECT_EQ(log.count(kFailed + std::string("Adverts are switched off")), 2u);
    EXPECT_TRUE(near(pixel(540, 1920 - 25), kBackground));
    // With no interstitial on top, the tap reaches Switch and turns it on.
    ASSERT_TRUE(h.tap("Switch"));
    EXPECT_EQ(h.isOn("Switch"), true);
}

// A finger finds the interstitial's close button in the corner on a dense phone too: a tap 46 dp
// in from both edges closes it, and one 52 dp in is the advert's own.
TEST_F(AdControlTest, TheInterstitialsCloseButtonIsAFortyEightDpTargetOnDensePhones) {
    // A dp is 3.5 pixels on the first phone and 2.625 on the second, so 48 dp come to 168 and 126
    // pixels.
    const Screen phones[] = {{1440, 3200, 560.0f}, {1080, 1920, 420.0f}};
    for (const Screen& phone : phones) {
        SCOPED_TRACE(std::to_string(phone.width) + "x" + std::to_string(phone.height));
        Harness& h = boot(true, {}, false, phone);
        const float dp = phone.dpi / 160.0f;
        // Taps count y upwards, so the full width and height give the top right corner.
        const Vec2 corner{static_cast<float>(phone.width), static_cast<float>(phone.height)};
        waitForLoads();
        ads().showGoogleAd();
        h.frames(1);
        ASSERT_TRUE(ads().interstitial->isOpen());
        tapAt({corner.x - 52.0f * dp, corner.y - 52.0f * dp});  // outside: the store link
        h.frames(1);
        EXPECT_EQ(log.count(kLeaving), 1u);
        // Following the link closed the advert and requested the next one, which has to load
        // before it can be shown for the second tap.
        waitForLoads();
        ads().showGoogleAd();
        h.frames(1);
        ASSERT_TRUE(ads().interstitial->isOpen());
        tapAt({corner.x - 46.0f * dp, corner.y - 46.0f * dp});
        h.frames(1);
        EXPECT_FALSE(ads().interstitial->isOpen());
        EXPECT_EQ(log.count(kLeaving), 1u);  // closed, not followed
        // Frees the old harness before boot() builds the next, which would otherwise start while
        // the old one still exists. Clearing the log lets the counts start from zero for the next
        // phone.
        harness.reset();
        log.clear();
    }
}

// Pictures for looking at, in the build folder: the banner under a screen, then an
// interstitial over it, on a tablet-sized screen at 160 dpi and on a phone at 420 dpi.
TEST_F(AdControlTest, ScreenshotsOfTheBannerAndTheInterstitial) {
    const struct {
        const char* name;
        Screen screen;
        // At 420 dpi a dp is 2.625 pixels, so the 131 pixels expected on the phone are a 50 dp
        // banner (131.25).
        int bannerPx;
    } shots[] = {{"", {}, 90}, {"-phone", {1080, 2400, 420.0f}, 131}};
    const std::filesystem::path folder = ADS_SCREENSHOT_DIR;
    std::filesystem::create_directories(folder);
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.bannerPx);
        Harness& h = boot(true, {}, true, shot.screen);
        const int bottom = shot.screen.height;
        ads().ShowBannerAD();
        waitForLoads();
        ASSERT_TRUE(h.screenshot(folder / (std::string("banner") + shot.name + ".png")));
        EXPECT_EQ(ads().bannerHeight(), shot.bannerPx);
        // Pins the banner's top edge from both sides: on the tablet-sized screen row 1835 belongs
        // to the advert and row 1820 still to the page.
        EXPECT_FALSE(near(pixel(540, bottom - shot.bannerPx + 5), kBackground));
        EXPECT_TRUE(near(pixel(540, bottom - shot.bannerPx - 10), kBackground));

        ads().showGoogleAd();
        h.frames(1);
        ASSERT_TRUE(h.screenshot(folder / (std::string("interstitial") + shot.name + ".png")));
        const Color interstitialBackground{0.07f, 0.09f, 0.13f, 1.0f};
        EXPECT_TRUE(near(pixel(540, 100), interstitialBackground));          // over the title
        EXPECT_TRUE(near(pixel(540, bottom - 25), interstitialBackground));  // and the banner
        harness.reset();
    }
}

}  // namespace
}  // namespace exam
