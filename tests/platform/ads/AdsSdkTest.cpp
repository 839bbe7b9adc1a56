/*
 * Runs the adverts service end to end against a temporary content folder, with a recording painter
 * and stub hooks for opening links and loading pictures. Time is whatever number a test passes to
 * update(), so load delays and event delivery are stepped by hand. The usual path is makeSdk(), an
 * advert with recorder() callbacks, loadAd(), an update() that reaches the due time, then show,
 * render or tap, and one more update() to deliver the events the tap left waiting. Handlers,
 * opened links and picture loads append to vectors in the fixture, which are compared whole, so
 * order and repeats count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdsSdk.h"
#include "platform/ads/BannerAd.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/io/LogCapture.h"
#include "platform/render/FixedMetricText.h"
#include "platform/support/RecordingPainter.h"
#include "support/TempDir.h"

using platform::AdCallbacks;
using platform::AdsSdk;
using platform::AdsSdkOptions;
using platform::BannerAd;
using platform::InterstitialAd;
using platform::PointerEvent;
using platform::PointerPhase;
using platform::Rect;
using platform::Vec2;
using Events = std::vector<std::string>;

namespace {

// The order matters: adverts are served in turn, so the first load of a new SDK gets the routing
// advert and the second gets the security one. Only the first names a picture.
constexpr const char* twoAdverts = R"({"adverts": [
    {"title": "Routing Pro", "text": "Practise routing.", "picture": "ads/routing",
     "link": "market://details?id=com.vorel.routing"},
    {"title": "Security Essentials", "text": "Pass security.",
     "link": "https://store.example.com/security"}]})";

// A square picture, so that fitting it into a square box leaves no bars and the expected rectangle
// is the box itself.
class FakePicture : public platform::Picture {
public:
    int width() const override { return 64; }
    int height() const override { return 64; }
};

// The hooks and recorders capture this fixture, so an SDK or an advert must not outlive it. Locals
// of a test body meet that, since they go before the fixture does.
class AdsSdkTest : public ::testing::Test {
protected:
    // Written before an SDK exists; a test that wants another list overwrites the file before it
    // calls makeSdk().
    void SetUp() override { content.write("ads/house.json", twoAdverts); }

    // Gives an SDK whose clock already stands at 0. The closing update(0.0) counts as the first
    // frame, so a load asked for next is due at 0.5; without it, a test's own update(0.5) would be
    // the first frame and the load would wait until 1.0.
    std::unique_ptr<AdsSdk> makeSdk(bool enabled = true, bool initialise = true) {
        AdsSdkOptions options;
        options.contentDir = content.path();
        options.enabled = enabled;
        // The link is recorded even when the hook then reports failure, so opened lists attempts,
        // not successes.
        options.openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return openerWorks;
        };
        // Only the file name is kept, because the folder is a temporary one whose path differs
        // from run to run.
        options.loadPicture = [this](const std::filesystem::path& file) {
            loadedPictures.push_back(file.filename().string());
            return std::make_shared<FakePicture>();
        };
        auto sdk = std::make_unique<AdsSdk>(options);
        if (initialise) {
            EXPECT_TRUE(sdk->initialize("house-ads").ok());
        }
        // Set here as well as in render(), because several tests tap without ever drawing, and the
        // SDK needs the screen to know where the banner and the close button lie.
        sdk->setScreenMetrics(screen, dpi);
        sdk->update(0.0);
        return sdk;
    }

    // The initialisers go by position, so they must keep the order in which AdCallbacks declares
    // its members: loaded, failed, opening, closed, leaving. Each handler copies the name, as it
    // runs long after this call returns; the name tells two adverts apart in the one event list.
    AdCallbacks recorder(const std::string& name) {
        return AdCallbacks{
            [this, name] { events.push_back(name + ":loaded"); },
            [this, name](const std::string& m) { events.push_back(name + ":failed:" + m); },
            [this, name] { events.push_back(name + ":opening"); },
            [this, name] { events.push_back(name + ":closed"); },
            [this, name] { events.push_back(name + ":leaving"); },
        };
    }

    // Draws one frame. Tests read painter.calls afterwards as the record of this frame alone, so
    // an empty list means that no advert was drawn.
    void render(AdsSdk& sdk) {
        painter.beginFrame({});
        sdk.render(painter, text, screen, dpi);
    }

    // Press and release at one point with one pointer. Both must be claimed by the SDK, so use
    // this only where an advert lies under the point.
    static void tap(AdsSdk& sdk, Vec2 at) {
        EXPECT_TRUE(sdk.handlePointer({PointerPhase::Down, 0, at}));
        EXPECT_TRUE(sdk.handlePointer({PointerPhase::Up, 0, at}));
    }

    // An interstitial that has loaded and been shown, with its opening event raised.
    std::unique_ptr<InterstitialAd> openInterstitial(AdsSdk& sdk, double& now) {
        // The clock is passed by reference and moves on by 0.516 s, half a second for the load and
        // one frame for the opening event, so the caller can go on from the same time or open
        // another advert.
        auto ad = std::make_unique<InterstitialAd>(sdk, "house-interstitial");
        ad->setCallbacks(recorder("i"));
        ad->loadAd();
        sdk.update(now += 0.5);
        EXPECT_TRUE(ad->show());
        sdk.update(now += 0.016);
        return ad;
    }

    testing_support::TempDir content;
    platform::FixedMetricText text;
    testing_support::RecordingPainter painter;
    // At 480 dpi one dp is 3 px, so this screen is 360 x 640 dp: a phone, whose 50 dp banner is
    // 150 px high.
    Vec2 screen{1080.0f, 1920.0f};
    float dpi = 480.0f;
    Events events;
    Events opened;
    Events loadedPictures;
    // What the openUrl hook answers; it is read at the time of the tap.
    bool openerWorks = true;
};

const Vec2 closeButtonCentre{1080.0f - 36.0f, 1920.0f - 36.0f};  // 48 dp = 144 px at 480 dpi
// Clear of both the 144 px close button in the top right corner and the 150 px banner strip at the
// bottom.
const Vec2 bodyPoint{540.0f, 1000.0f};
// Advert coordinates have y going up from the bottom edge, so 75 is the middle of a 150 px bottom
// banner.
const Vec2 bannerPoint{540.0f, 75.0f};

}  // namespace

// The banner is asked for at 0 and due at 0.5; the interstitial is asked for at 0.25 and due at
// 0.75. Nothing is raised inside loadAd() itself, and 0.49 is still too early.
TEST_F(AdsSdkTest, LoadsCompleteAfterTheDelayOnTheFrameClockInOrder) {
    auto sdk = makeSdk();
    BannerAd banner(*sdk, "house-banner");
    InterstitialAd interstitial(*sdk, "house-interstitial");
    banner.setCallbacks(recorder("b"));
    interstitial.setCallbacks(recorder("i"));

    banner.loadAd();
    EXPECT_TRUE(events.empty());
    sdk->update(0.25);
    interstitial.loadAd();
    sdk->update(0.49);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(banner.isLoaded());
    sdk->update(0.5);
    EXPECT_EQ(events, (Events{"b:loaded"}));
    EXPECT_TRUE(banner.isLoaded());
    sdk->update(0.75);
    EXPECT_EQ(events, (Events{"b:loaded", "i:loaded"}));

    events.clear();
    // Asked for in the reverse of the order used above, so that neither the order of construction
    // nor the kind of advert can produce the expected result by chance.
    interstitial.loadAd();
    banner.loadAd();
    sdk->update(10.0);  // both due in one frame: raised in the order they were asked for
    EXPECT_EQ(events, (Events{"i:loaded", "b:loaded"}));
}

TEST_F(AdsSdkTest, RequestsBeforeTheFirstFrameCountFromIt) {
    AdsSdkOptions options;
    options.contentDir = content.path();
    options.loadDelaySeconds = 2.0;
    AdsSdk sdk(options);
    ASSERT_TRUE(sdk.initialize("house-ads").ok());
    BannerAd banner(sdk, "house-banner");
    banner.setCallbacks(recorder("b"));
    banner.loadAd();
    // The frame clock may start at any value. The waiting load counts from this first frame, so it
    // is due at 100 + 2 = 102; counted from 0 it would complete here at once.
    sdk.update(100.0);
    sdk.update(101.9);
    EXPECT_TRUE(events.empty());
    sdk.update(102.0);
    EXPECT_EQ(events, (Events{"b:loaded"}));
}

// Five steps of 0.1 s add up to the 0.5 s delay, and the load has to complete on that fifth frame,
// not on a later one.
TEST_F(AdsSdkTest, AFrameClockThatStepsInFloatsStillReachesTheDelay) {
    auto sdk = makeSdk();
    BannerAd banner(*sdk, "house-banner");
    banner.setCallbacks(recorder("b"));
    sdk->update(0.0);
    banner.loadAd();
    double now = 0.0;
    for (int frame = 0; frame < 5; ++frame) {
        sdk->update(now += 0.1);
    }
    EXPECT_EQ(events, (Events{"b:loaded"}));
}

TEST_F(AdsSdkTest, FailedLoadsCarryTheReason) {
    struct Case {
        const char* name;
        const char* houseFile;  // null: no file
        bool enabled;
        bool initialise;
        const char* unitId;
        std::string message;
    };
    // A missing file, an empty list and a refused file give the same message. In the last case the
    // space and the newline of the unit id each come out as a question mark, which keeps the
    // message on one line.
    const Case cases[] = {
        {"switched off", twoAdverts, false, true, "house-banner", "Adverts are switched off"},
        {"not initialised", twoAdverts, true, false, "house-banner", "SDK not initialised"},
        {"no file", nullptr, true, true, "house-banner",
         "No fill: the content folder has no house adverts"},
        {"empty list", R"({"adverts": []})", true, true, "house-banner",
         "No fill: the content folder has no house adverts"},
        {"bad file", R"({"adverts": [{"title": 1}]})", true, true, "house-banner",
         "No fill: the content folder has no house adverts"},
        {"empty unit", twoAdverts, true, true, "", "Unknown ad unit id: \"\""},
        {"odd unit", twoAdverts, true, true, "a b\n", "Unknown ad unit id: \"a?b?\""},
    };
    for (const Case& c : cases) {
        // Each case has a folder of its own, so the list that SetUp() wrote cannot fill in for a
        // missing one.
        testing_support::TempDir folder;
        if (c.houseFile) {
            folder.write("ads/house.json", c.houseFile);
        }
        AdsSdkOptions options;
        options.contentDir = folder.path();
        options.enabled = c.enabled;
        AdsSdk sdk(options);
        if (c.initialise) {
            // initialize() succeeds even with adverts switched off or with a missing or refused
            // house file; the trouble shows only in the failed event of a later load.
            EXPECT_TRUE(sdk.initialize("house-ads").ok());
        }
        BannerAd banner(sdk, c.unitId);
        InterstitialAd interstitial(sdk, c.unitId);
        events.clear();
        banner.setCallbacks(recorder("b"));
        interstitial.setCallbacks(recorder("i"));
        banner.loadAd();
        interstitial.loadAd();
        // A failure waits out the same delay as a success: this first frame starts the clock, and
        // the failed events come at 0.5, never from inside loadAd().
        sdk.update(0.0);
        EXPECT_TRUE(events.empty()) << c.name;
        sdk.update(0.5);
        EXPECT_EQ(events, (Events{"b:failed:" + c.message, "i:failed:" + c.message})) << c.name;
        EXPECT_FALSE(interstitial.isLoaded()) << c.name;
        EXPECT_FALSE(interstitial.show()) << c.name;
        EXPECT_EQ(banner.heightInPixels(), 0) << c.name;
    }
}

TEST_F(AdsSdkTest, BadHouseFileIsLoggedOnInitialise) {
    content.write("ads/house.json", "{\"adverts\": [");
    // Must exist before makeSdk(), because the refusal is logged while the SDK is being set up.
    platform::LogCapture log;
    auto sdk = makeSdk();
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind() with position 0 matches only at the start of the line, so this is a prefix check;
    // the parser's own wording after it is left open.
    EXPECT_EQ(log.lines()[0].rfind("House adverts refused: ads/house.json: not valid JSON", 0), 0u);
    EXPECT_FALSE(sdk->initialize("").ok());
}

TEST_F(AdsSdkTest, ANewerLoadReplacesTheOneInFlight) {
    auto sdk = makeSdk();
    sdk->update(0.0);
    InterstitialAd ad(*sdk, "house-interstitial");
    ad.setCallbacks(recorder("i"));
    ad.loadAd();
    sdk->update(0.3);
    ad.loadAd();
    sdk->update(0.5);
    EXPECT_TRUE(events.empty());
    sdk->update(0.8);
    EXPECT_EQ(events, (Events{"i:loaded"}));
}

TEST_F(AdsSdkTest, ADroppedInterstitialRaisesNothingLater) {
    auto sdk = makeSdk();
    int oldEvents = 0;
    auto old = std::make_unique<InterstitialAd>(*sdk, "house-interstitial");
    // All five handlers count, so an event of any kind from the dropped advert would be noticed.
    old->setCallbacks({[&] { ++oldEvents; }, [&](const std::string&) { ++oldEvents; },
                       [&] { ++oldEvents; }, [&] { ++oldEvents; }, [&] { ++oldEvents; }});
    old->loadAd();
    // The new advert is built before the assignment destroys the old one, so for a moment the SDK
    // knows both, and dropping the old one must not disturb the new.
    old = std::make_unique<InterstitialAd>(*sdk, "house-interstitial");
    old->setCallbacks(recorder("new"));
    old->loadAd();
    sdk->update(1.0);
    EXPECT_EQ(oldEvents, 0);
    EXPECT_EQ(events, (Events{"new:loaded"}));
}

TEST_F(AdsSdkTest, AClosedHandlerMayReplaceTheInterstitialThatRaisedIt) {
    auto sdk = makeSdk();
    double now = 0.0;
    sdk->update(now);
    std::unique_ptr<InterstitialAd> current;
    // A std::function held by name, so that the closed handler inside it can call it again for the
    // next advert.
    std::function<void()> request = [&] {
        current = std::make_unique<InterstitialAd>(*sdk, "house-interstitial");
        AdCallbacks callbacks = recorder("i");
        // The assignment in request() destroys the advert that holds this handler, so the SDK must
        // keep the handler alive while it runs. The event is recorded first, and nothing captured
        // is used once request() returns.
        callbacks.closed = [&] {
            events.push_back("i:closed");
            request();  // destroys the advert whose event is running
        };
        current->setCallbacks(callbacks);
        current->loadAd();
    };
    request();
    sdk->update(now += 0.5);
    ASSERT_TRUE(current->show());
    tap(*sdk, closeButtonCentre);
    // Delivers closed at 0.516, and the handler asks for the next advert in that same update. Its
    // load is due at 1.016, which the following update reaches.
    sdk->update(now += 0.016);
    sdk->update(now += 0.5);
    EXPECT_EQ(events, (Events{"i:loaded", "i:opening", "i:closed", "i:loaded"}));
    EXPECT_TRUE(current->isLoaded());
}

TEST_F(AdsSdkTest, AdvertsOutlivingTheSdkAreHarmless) {
    auto sdk = makeSdk();
    BannerAd banner(*sdk, "house-banner");
    InterstitialAd interstitial(*sdk, "house-interstitial");
    banner.setCallbacks(recorder("b"));
    interstitial.setCallbacks(recorder("i"));
    banner.loadAd();
    interstitial.loadAd();
    sdk->update(1.0);
    // Moving hands over the loaded state as well as the place in the SDK; moving back below makes
    // the emptied object usable again.
    BannerAd moved = std::move(banner);
    banner.show();  // a moved-from advert is inert
    EXPECT_FALSE(banner.isLoaded());
    EXPECT_TRUE(moved.isLoaded());
    banner = std::move(moved);
    // From here on both adverts outlive the SDK. Their methods, and their destructors at the end
    // of the test, must cope without it and raise no further event.
    sdk.reset();
    banner.loadAd();
    banner.show();
    banner.hide();
    EXPECT_FALSE(banner.isLoaded());
    EXPECT_EQ(banner.heightInPixels(), 0);
    EXPECT_FALSE(interstitial.show());
    interstitial.destroy();
    EXPECT_EQ(events, (Events{"b:loaded", "i:loaded"}));
}

TEST_F(AdsSdkTest, ShowingAnInterstitialBeforeItHasLoadedDoesNothing) {
    auto sdk = makeSdk();
    InterstitialAd ad(*sdk, "house-interstitial");
    ad.setCallbacks(recorder("i"));
    EXPECT_FALSE(ad.show());
    ad.loadAd();
    sdk->update(0.0);
    // Now the load is in flight, not merely unasked for. Both refusals must leave no trace:
    // nothing drawn, no pointer claimed and no event.
    EXPECT_FALSE(ad.show());
    sdk->update(0.1);
    render(*sdk);
    EXPECT_TRUE(painter.calls.empty());
    EXPECT_FALSE(sdk->handlePointer({PointerPhase::Down, 0, bodyPoint}));
    EXPECT_TRUE(events.empty());
}

TEST_F(AdsSdkTest, TheCloseButtonClosesTheInterstitial) {
    auto sdk = makeSdk();
    double now = 0.0;
    auto ad = std::make_unique<InterstitialAd>(*sdk, "house-interstitial");
    ad->setCallbacks(recorder("i"));
    ad->loadAd();
    sdk->update(now += 0.5);
    ASSERT_TRUE(ad->show());
    EXPECT_EQ(events, (Events{"i:loaded"}));  // opening comes on the next frame
    // The advert is drawn as soon as show() has returned, one frame before its opening event is
    // delivered.
    render(*sdk);
    ASSERT_FALSE(painter.calls.empty());
    EXPECT_EQ(painter.calls[1].rect, (Rect{0.0f, 0.0f, 1080.0f, 1920.0f}));
    const Events drawn = painter.texts();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "Routing Pro"), drawn.end());
    sdk->update(now += 0.016);
    EXPECT_EQ(events, (Events{"i:loaded", "i:opening"}));

    // An open interstitial claims pointer events wherever they fall, even a move of a pointer that
    // never pressed, so that nothing beneath it reacts.
    EXPECT_TRUE(sdk->handlePointer({PointerPhase::Move, 3, {5.0f, 5.0f}}));
    EXPECT_TRUE(sdk->handlePointer({PointerPhase::Down, 0, closeButtonCentre}));
    EXPECT_TRUE(sdk->handlePointer({PointerPhase::Up, 0, bodyPoint}));  // slid off: no tap
    EXPECT_TRUE(ad->isOpen());
    tap(*sdk, closeButtonCentre);
    // The state changes at the tap itself, while the closed event waits for the next update().
    EXPECT_FALSE(ad->isOpen());
    sdk->update(now += 0.016);
    EXPECT_EQ(events, (Events{"i:loaded", "i:opening", "i:closed"}));
    // The press that slid from the button to the body must not count as a body tap, nor may the
    // close tap, so no link was opened.
    EXPECT_TRUE(opened.empty());
    render(*sdk);
    EXPECT_TRUE(painter.calls.empty());
    EXPECT_FALSE(ad->isLoaded());  // each load is shown once
    EXPECT_FALSE(ad->show());
}

TEST_F(AdsSdkTest, ABodyTapOpensTheStoreLinkThenCloses) {
    auto sdk = makeSdk();
    double now = 0.0;
    // One SDK serves both rounds, so the second interstitial gets the second advert of the list.
    // The link opens during the tap; leaving and then closed follow on the next frame.
    for (const char* link :
         {"market://details?id=com.vorel.routing", "https://store.example.com/security"}) {
        events.clear();
        opened.clear();
        auto ad = openInterstitial(*sdk, now);
        tap(*sdk, bodyPoint);
        EXPECT_EQ(opened, (Events{link}));
        sdk->update(now += 0.016);
        EXPECT_EQ(events, (Events{"i:loaded", "i:opening", "i:leaving", "i:closed"}));
        EXPECT_FALSE(ad->isOpen());
    }
}

TEST_F(AdsSdkTest, ALinkThatCannotBeOpenedKeepsTheInterstitialOpen) {
    openerWorks = false;
    auto sdk = makeSdk();
    double now = 0.0;
    auto ad = openInterstitial(*sdk, now);
    // Started after the advert is open, so it holds what the tap logs. A refused link raises
    // neither leaving nor closed.
    platform::LogCapture log;
    tap(*sdk, bodyPoint);
    sdk->update(now += 0.016);
    EXPECT_TRUE(ad->isOpen());
    EXPECT_EQ(events, (Events{"i:loaded", "i:opening"}));
    EXPECT_TRUE(
        log.contains("Advert link could not be opened: market://details?id=com.vorel.routing"));
}

TEST_F(AdsSdkTest, DestroyingAnOpenInterstitialRemovesItSilently) {
    auto sdk = makeSdk();
    double now = 0.0;
    auto ad = openInterstitial(*sdk, now);
    // The tap leaves a closed event waiting for the next frame. Destroying the advert before that
    // frame must drop the event.
    tap(*sdk, closeButtonCentre);
    ad.reset();
    sdk->update(now += 0.016);
    EXPECT_EQ(events, (Events{"i:loaded", "i:opening"}));
    render(*sdk);
    EXPECT_TRUE(painter.calls.empty());
    EXPECT_FALSE(sdk->handlePointer({PointerPhase::Down, 0, bodyPoint}));
}

TEST_F(AdsSdkTest, BannerHeightFollowsTheScreenDensity) {
    // Built by hand because makeSdk() sets the screen metrics, and this test begins without them.
    AdsSdkOptions options;
    options.contentDir = content.path();
    AdsSdk sdk(options);
    ASSERT_TRUE(sdk.initialize("house-ads").ok());
    BannerAd banner(sdk, "house-banner");
    EXPECT_EQ(banner.heightInPixels(), 0);  // no screen known yet
    sdk.setScreenMetrics({600.0f, 1000.0f}, 160.0f);
    EXPECT_EQ(banner.heightInPixels(), 50);  // before it has loaded: the height it will take
    sdk.setScreenMetrics({1080.0f, 1920.0f}, 160.0f);
    EXPECT_EQ(banner.heightInPixels(), 90);  // 1080 dp wide: a tablet's banner
    // The same pixels at three times the density are 360 dp wide, so the phone height applies: 50
    // dp x 3 = 150 px.
    sdk.setScreenMetrics({1080.0f, 1920.0f}, 480.0f);
    EXPECT_EQ(banner.heightInPixels(), 150);
    banner.hide();
    // Hiding keeps the height, so a layout that leaves room for the banner does not jump; only
    // destroy() gives the room back.
    EXPECT_EQ(banner.heightInPixels(), 150);
    banner.destroy();
    EXPECT_EQ(banner.heightInPixels(), 0);
}

TEST_F(AdsSdkTest, BannerIsDrawnAtTheBottomUntilHidden) {
    auto sdk = makeSdk();
    BannerAd banner(*sdk, "house-banner");
    banner.loadAd();
    render(*sdk);
    EXPECT_TRUE(painter.calls.empty());
    sdk->update(0.0);
    sdk->update(0.5);
    render(*sdk);
    ASSERT_GE(painter.calls.size(), 3u);
    EXPECT_EQ(painter.calls[0].kind, "push");
    EXPECT_EQ(painter.calls[1].rect, (Rect{0.0f, 0.0f, 1080.0f, 150.0f}));
    EXPECT_EQ(painter.texts(), (Events{"Routing Pro", "Practise routing."}));
    // Bounds every call except pop to the 150 px strip, so neither text nor clip may reach above
    // the banner.
    for (const auto& call : painter.calls) {
        if (call.kind != "pop") {
            EXPECT_LE(call.rect.y + call.rect.h, 150.0f) << call.kind;
        }
    }
    banner.hide();
    render(*sdk);
    EXPECT_TRUE(painter.calls.empty());
    // Showing again needs no new load; the advert already loaded is drawn once more.
    banner.show();
    render(*sdk);
    EXPECT_FALSE(painter.calls.empty());
}

TEST_F(AdsSdkTest, AdvertsAreServedInTurnWithTheirPictures) {
    auto sdk = makeSdk();
    BannerAd first(*sdk, "house-banner");
    // Placed at the top so that the two banners do not overlap; first is asked for first and so
    // gets the first advert.
    BannerAd second(*sdk, "house-banner", platform::AdSize::FullWidth, platform::AdPosition::Top);
    first.loadAd();
    second.loadAd();
    sdk->update(0.0);
    sdk->update(0.5);
    render(*sdk);
    EXPECT_EQ(painter.texts(), (Events{"Routing Pro", "Practise routing.", "Security Essentials",
                                       "Pass security."}));
    EXPECT_EQ(loadedPictures, (Events{}));  // images/ads/routing is missing
    // The list names the picture as ads/routing; it is found under images with the .png ending
    // added. The new SDK starts its turn at the first advert again, the one with a picture.
    content.write("images/ads/routing.png", "png");
    auto withPicture = makeSdk();
    BannerAd banner(*withPicture, "house-banner");
    banner.loadAd();
    withPicture->update(0.5);
    render(*withPicture);
    // Drawn twice to show that the picture is loaded once and kept, not loaded again for each
    // frame.
    render(*withPicture);
    EXPECT_EQ(loadedPictures, (Events{"routing.png"}));
    auto picture = std::find_if(painter.calls.begin(), painter.calls.end(),
                                [](const auto& c) { return c.kind == "picture"; });
    ASSERT_NE(picture, painter.calls.end());
    // A 150 px banner less 12 px above and below leaves 126, and the square picture fills that box
    // whole.
    EXPECT_EQ(picture->rect, (Rect{12.0f, 12.0f, 126.0f, 126.0f}));
}

TEST_F(AdsSdkTest, ATapOnTheBannerOpensItsLink) {
    auto sdk = makeSdk();
    BannerAd banner(*sdk, "house-banner");
    banner.setCallbacks(recorder("b"));
    banner.loadAd();
    sdk->update(0.5);
    // One pixel above the 150 px banner: neither press nor release is claimed, so both stay free
    // for whatever lies beneath.
    EXPECT_FALSE(sdk->handlePointer({PointerPhase::Down, 0, {540.0f, 151.0f}}));
    EXPECT_FALSE(sdk->handlePointer({PointerPhase::Up, 0, {540.0f, 151.0f}}));
    tap(*sdk, bannerPoint);
    EXPECT_EQ(opened, (Events{"market://details?id=com.vorel.routing"}));
    EXPECT_EQ(events, (Events{"b:loaded"}));
    // The link opened during the tap, but the events wait for this frame. A banner raises opening
    // and leaving, and no closed.
    sdk->update(0.6);
    EXPECT_EQ(events, (Events{"b:loaded", "b:opening", "b:leaving"}));

    opened.clear();
    EXPECT_TRUE(sdk->handlePointer({PointerPhase::Down, 0, bannerPoint}));
    tap(*sdk, bannerPoint);  // a press whose release was lost does not hold the pointer
    EXPECT_EQ(opened.size(), 1u);
    banner.hide();
    EXPECT_FALSE(sdk->handlePointer({PointerPhase::Down, 0, bannerPoint}));
}

TEST_F(AdsSdkTest, SwitchedOffAdvertsDrawNothingAndTakeNoInput) {
    auto sdk = makeSdk(false);
    EXPECT_FALSE(sdk->enabled());
    BannerAd banner(*sdk, "house-banner");
    InterstitialAd interstitial(*sdk, "house-interstitial");
    banner.loadAd();
    interstitial.loadAd();
    sdk->update(0.5);
    EXPECT_FALSE(interstitial.show());
    render(*sdk);
    EXPECT_TRUE(painter.calls.empty());
    EXPECT_FALSE(sdk->handlePointer({PointerPhase::Down, 0, bannerPoint}));
    // makeSdk() has set the screen metrics, so the zero is not for want of a known screen.
    EXPECT_EQ(banner.heightInPixels(), 0);
}

TEST_F(AdsSdkTest, AThrowingHandlerIsLoggedAndLaterEventsStillRun) {
    auto sdk = makeSdk();
    BannerAd banner(*sdk, "house-banner");
    InterstitialAd interstitial(*sdk, "house-interstitial");
    AdCallbacks throwing;
    // The banner is asked for first, so its handler throws before the interstitial's turn in the
    // same update; the exception must not escape update() or stop the next event.
    throwing.loaded = [] { throw std::runtime_error("boom"); };
    banner.setCallbacks(throwing);
    interstitial.setCallbacks(recorder("i"));
    banner.loadAd();
    interstitial.loadAd();
    platform::LogCapture log;
    sdk->update(0.5);
    EXPECT_TRUE(log.contains("Advert event handler failed: boom"));
    EXPECT_EQ(events, (Events{"i:loaded"}));
}
