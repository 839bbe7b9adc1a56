/*
 * Drives a whole Runtime against an in-memory backend and checks what can be seen from outside:
 * which elements exist, the order of lifecycle notes, how many frames were rendered and which
 * picture files were asked for. Most tests write screens or layouts as JSON into the fixture, load
 * or instantiate them and then run frames by hand, since start notes, input state and rendering
 * only show after a frame. Behaviours such as Probe write to one shared journal, so a test that
 * compares it whole first clears away notes it does not want to count.
 */
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/RuntimeFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform {
namespace {

using testing_support::journal;
using testing_support::Probe;
using testing_support::RuntimeFixture;

// Keeper and Title are siblings under one root, so a test can keep one and see the other go with
// the screen. The Label's text is also what the rendering test expects to be drawn.
const char* kStart = R"({"name": "StartRoot", "children": [
    {"name": "Keeper", "components": [{"type": "Probe"}]},
    {"name": "Title", "components": [{"type": "Label", "text": "Start"}]}]})";
// The Probe sits on the root itself, so the journal shows when this screen woke and started.
const char* kPractice = R"({"name": "PracticeRoot", "components": [{"type": "Probe"}]})";

TEST(Runtime, LoadingAScreenReplacesAllButSurvivingElements) {
    RuntimeFixture fx;
    fx.screen("start", kStart);
    fx.screen("practice", kPractice);
    ASSERT_TRUE(fx.runtime.loadScreen("start").ok());
    Element* keeper = fx.runtime.find("Keeper");
    ASSERT_NE(keeper, nullptr);
    fx.runtime.keepAcrossScreens(*keeper);
    fx.frames(1);
    EXPECT_EQ(fx.runtime.find("StartRoot")->screenRect(), (Rect{0, 0, 1080, 1920}));
    // Dropping the first screen's notes lets the last comparison also prove that Keeper's Probe is
    // not woken, enabled or started a second time.
    journal().clear();

    ASSERT_TRUE(fx.runtime.loadScreen("practice").ok());
    // No frame runs between the load and these checks: a load requested from outside a frame has
    // replaced the elements by the time it returns. Only the start note needs the frame that
    // follows.
    EXPECT_EQ(fx.runtime.screenName(), "practice");
    EXPECT_EQ(fx.runtime.find("Title"), nullptr);
    // Comparing addresses shows that this is the same element carried over and not one built anew
    // under the same name.
    EXPECT_EQ(fx.runtime.find("Keeper"), keeper);
    EXPECT_NE(fx.runtime.find("PracticeRoot"), nullptr);
    fx.frames(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"PracticeRoot awake", "PracticeRoot enable",
                                                   "PracticeRoot start"}));
}

// Loads a screen from inside a button's click, then keeps using its own element.
class Loader : public BehaviourOf<Loader> {
public:
    static constexpr const char* kTypeName = "Loader";
    static void describe(Describer<Loader>& d) { d.operation("go", &Loader::go); }
    void go() {
        // Called during a click, this status only says that the request was accepted; the old
        // screen is still in place.
        const Status s = runtime().loadScreen("practice");
        // Asking element() after the load is the point of the class: if the load replaced the
        // screen at once, this would read an element that had just been destroyed.
        journal().push_back(std::string(s.ok() ? "requested " : "refused ") +
                            (element().live() ? "still live" : "gone"));
    }
};

TEST(Runtime, ALoadFromAHandlerTakesEffectAfterItReturns) {
    RuntimeFixture fx;
    fx.screen("practice", kPractice);
    Element* root = fx.runtime.scene().addRoot(std::make_unique<Element>("Old"));
    root->add<Image>();
    Loader& loader = root->add<Loader>();
    root->add<Button>().onClick().listen([&loader] { loader.go(); });
    fx.frames(1);
    // Hits the centre of the 1080 x 1920 screen, 1080 / 2 = 540 and 1920 / 2 = 960, where the
    // hand-built element lies.
    fx.tap({540, 960});
    // The handler's own note must come first, which proves that it ran to its end before anything
    // of the new screen woke.
    EXPECT_EQ(journal(), (std::vector<std::string>{"requested still live", "PracticeRoot awake",
                                                   "PracticeRoot enable", "PracticeRoot start"}));
    EXPECT_EQ(fx.runtime.find("Old"), nullptr);
}

// Keeps the first instance across screens; a later copy removes itself while it wakes.
class Single : public BehaviourOf<Single> {
public:
    static constexpr const char* kTypeName = "Single";
    static void describe(Describer<Single>&) {}
    // Shared by all instances and outlives each runtime, so it has to be set back to null when its
    // owner is destroyed; otherwise a later runtime's first instance would take itself for a copy.
    static inline Single* control = nullptr;

    void awake() override {
        if (control && control != this) {
            journal().push_back("copy removed");
            element().destroy();
            // Leaving here keeps the copy from taking over control and from being kept across
            // screens.
            return;
        }
        control = this;
        runtime().keepAcrossScreens(element());
    }
    void onDestroy() override {
        // A copy that is destroyed must not clear the pointer to the first instance, which is
        // still in use.
        if (control == this) {
            control = nullptr;
        }
    }
};

TEST(Runtime, ASingleInstanceSurvivesAndItsLaterCopiesRemoveThemselves) {
    // Lets the screen's JSON name Single as a component type. Being static, the registry outlasts
    // the runtime that is given it.
    static const BehaviourRegistry registry = [] {
        BehaviourRegistry r;
        r.add<Single>();
        return r;
    }();
    testing_support::TempDir content;
    content.write("screens/start.json", R"({"name": "Start", "children": [
        {"name": "Settings", "components": [{"type": "Single"}]},
        {"name": "Play", "components": [{"type": "Label", "text": "Play"}]}]})");
    content.write("screens/practice.json", R"({"name": "Practice"})");
    testing_support::FakeBackend backend;
    {
        // The inner block destroys the runtime before control is checked, while the backend and
        // the content folder, declared earlier, still exist.
        Runtime runtime(backend, ResourceStore(content.path()), registry);
        journal().clear();
        ASSERT_TRUE(runtime.loadScreen("start").ok());
        Element* first = runtime.find("Settings");
        ASSERT_NE(first, nullptr);
        runtime.runFrame();
        ASSERT_TRUE(runtime.loadScreen("practice").ok());
        runtime.runFrame();
        // The second load of the same screen builds another Settings while the first is still
        // alive, so this is where a copy wakes and removes itself.
        ASSERT_TRUE(runtime.loadScreen("start").ok());
        runtime.runFrame();
        EXPECT_EQ(journal(), (std::vector<std::string>{"copy removed"}));
        EXPECT_EQ(runtime.find("Settings"), first);
        ASSERT_NE(runtime.find("Play"), nullptr);
        EXPECT_TRUE(runtime.find("Play")->live());  // the sibling after the copy woke too
        // One root is the newly loaded Start, the other is the kept Settings, which no longer
        // hangs under the screen it came with.
        EXPECT_EQ(runtime.scene().roots().size(), 2u);
    }
    EXPECT_EQ(Single::control, nullptr);  // freed with the runtime
}

TEST(Runtime, AsyncLoadReportsRealProgressOverSeveralFrames) {
    RuntimeFixture fx;
    std::string children;
    for (int i = 0; i < 1000; ++i) {
        // The comma goes before every entry but the first, giving children E0 to E999.
        children += std::string(i ? "," : "") + R"({"name": "E)" + std::to_string(i) + R"("})";
    }
    fx.screen("big", R"({"name": "Big", "children": [)" + children + "]}");
    auto load = fx.runtime.loadScreenAsync("big");
    // The reading before any frame is entry 0, so eight frames of work leave nine entries.
    std::vector<float> seen{load->progress()};
    // The cap of 50 readings ends the test with a failure instead of an endless loop if the load
    // never finishes.
    while (!load->done() && seen.size() < 50) {
        fx.frames(1);
        seen.push_back(load->progress());
        if (!load->done()) {
            // A partly built screen must not be reachable by name while slices are still being
            // built.
            EXPECT_EQ(fx.runtime.find("Big"), nullptr);
        }
    }
    ASSERT_TRUE(load->done());
    EXPECT_FALSE(load->failed());
    // Parse, six slices of 200 elements (1001 in all), then the start.
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_FLOAT_EQ(seen[1], 0.1f);
    for (std::size_t i = 2; i < seen.size(); ++i) {
        // Strictly greater: a frame that leaves the progress where it was fails the test.
        EXPECT_GT(seen[i], seen[i - 1]);
    }
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_NE(fx.runtime.find("E999"), nullptr);
}

TEST(Runtime, AScreenThatCannotBeBuiltLeavesTheCurrentOneInPlace) {
    RuntimeFixture fx;
    fx.screen("start", kStart);
    // Valid JSON that still cannot be built, because target names an element that is not in the
    // screen.
    fx.screen("broken", R"({"children": [{"components": [{"type": "Probe", "target": "X"}]}]})");
    ASSERT_TRUE(fx.runtime.loadScreen("start").ok());
    const Status missing = fx.runtime.loadScreen("nowhere");
    EXPECT_EQ(missing.message(), "screens/nowhere.json: not found");
    const Status broken = fx.runtime.loadScreen("broken");
    // The message joins the file, the path to the faulty value with indices counted from 0, and
    // the reason.
    EXPECT_EQ(broken.message(),
              "screens/broken.json: /children/0/components/0/target: no element at \"X\"");
    EXPECT_EQ(fx.runtime.screenName(), "start");
    EXPECT_NE(fx.runtime.find("Title"), nullptr);
}

TEST(Runtime, AsyncLoadOfABrokenScreenFails) {
    RuntimeFixture fx;
    fx.screen("bad", R"({"name": 3})");
    // A broken screen still gives a load object; the failure shows later through done() and
    // error().
    auto load = fx.runtime.loadScreenAsync("bad");
    fx.frames(3);
    EXPECT_TRUE(load->done());
    EXPECT_EQ(load->error(), "screens/bad.json: /name: must be a string");
}

TEST(Runtime, RendersOnlyFramesInWhichSomethingChanged) {
    RuntimeFixture fx;
    fx.screen("start", kStart);
    ASSERT_TRUE(fx.runtime.loadScreen("start").ok());
    fx.frames(1);
    EXPECT_EQ(fx.runtime.framesRendered(), 1u);
    EXPECT_EQ(fx.backend.recorder.texts(), (std::vector<std::string>{"Start"}));
    // Five frames without a change must leave the counter at 1.
    fx.frames(5);
    EXPECT_EQ(fx.runtime.framesRendered(), 1u);
    fx.runtime.find("Title")->get<Label>()->setColor({1, 0, 0, 1});
    fx.frames(1);
    EXPECT_EQ(fx.runtime.framesRendered(), 2u);
    // No event announces the new size, so the runtime has to notice it by asking the backend.
    fx.backend.size = {720, 1280};  // a resize
    fx.frames(1);
    EXPECT_EQ(fx.runtime.framesRendered(), 3u);
    // Width and height shrink alike, 720 / 1080 = 1280 / 1920, so the scale is about 0.667
    // whichever side it is taken from.
    EXPECT_FLOAT_EQ(fx.runtime.scene().canvasScale(), 1280.0f / 1920.0f);
}

TEST(Runtime, InputKeepsTouchesAndKeysForTheFrame) {
    RuntimeFixture fx;
    auto send = [&](PointerPhase phase, int id, float x, float y) {
        InputEvent e;
        e.pointer = {phase, id, {x, y}};
        fx.runtime.inject(e);
    };
    send(PointerPhase::Down, 0, 100, 100);
    send(PointerPhase::Down, 1, 300, 100);
    InputEvent key;
    key.kind = InputEvent::Kind::Key;
    key.key.text = "c";
    fx.runtime.inject(key);
    fx.frames(1);
    // Held by reference, so the checks below see the state as it stands after each further frame.
    const Input& input = fx.runtime.input();
    EXPECT_EQ(input.touchCount(), 2);
    EXPECT_TRUE(input.keyDown("c"));
    send(PointerPhase::Move, 1, 310, 100);
    send(PointerPhase::Move, 1, 340, 120);
    fx.frames(1);
    EXPECT_FALSE(input.keyDown("c"));
    EXPECT_FALSE(input.touch(0).moved);
    EXPECT_TRUE(input.touch(1).moved);
    // Both moves of the frame are added up: from (300, 100) by way of (310, 100) to (340, 120)
    // makes (40, 20).
    EXPECT_EQ(input.touch(1).deltaPosition, (Vec2{40, 20}));
    send(PointerPhase::Up, 0, 100, 100);
    fx.frames(1);
    EXPECT_EQ(input.touchCount(), 2);  // lifted in this frame
    EXPECT_TRUE(input.touch(0).ended);
    fx.frames(1);
    EXPECT_EQ(input.touchCount(), 1);
    // Touches are indexed by position and not by id: once finger 0 is dropped, finger 1 moves to
    // index 0 and keeps its id.
    EXPECT_EQ(input.touch(0).id, 1);
}

TEST(Runtime, InstantiatesTemplatesFromLayoutsAndElements) {
    RuntimeFixture fx;
    fx.layout("Prefabs/Row", R"({"name": "Row", "tag": "row",
        "components": [{"type": "Image", "picture": "photo", "nativeSize": true}]})");
    // The fake backend does not open the file and reports 400 x 300 for any picture, which is the
    // size that nativeSize gives the row below.
    fx.content.write("images/photo.png", "not really a png");
    Element* root = fx.runtime.scene().addRoot(std::make_unique<Element>("Root"));
    // A template holds a layout name and an element handle; here the name is used, and further
    // down a live element is copied instead.
    Element* row = fx.runtime.instantiate({"Prefabs/Row", {}}, *root);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->tag(), "row");
    EXPECT_EQ(row->get<Image>()->resourceName(), "photo");
    EXPECT_EQ(row->size(), (Vec2{400, 300}));
    Element* again = fx.runtime.instantiate({{}, Handle<Element>(row)}, *root);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name(), "Row");
    fx.runtime.instantiate({"Prefabs/Row", {}}, *root);
    EXPECT_EQ(fx.backend.loaded, (std::vector<std::string>{"photo.png"}));  // cached by name
    EXPECT_EQ(fx.runtime.instantiate({"Prefabs/Missing", {}}, *root), nullptr);
}

// A picture is shared while something shows it and let go with the last user (a page's
// question picture goes with the page); a name that gave nothing is not looked up again.
TEST(Runtime, KeepsPicturesWhileTheyAreShown) {
    RuntimeFixture fx;
    fx.content.write("images/photo.png", "not really a png");
    std::shared_ptr<Picture> shown = fx.runtime.picture("photo");
    EXPECT_EQ(fx.runtime.picture("photo"), shown);
    EXPECT_EQ(fx.backend.loaded, (std::vector<std::string>{"photo.png"}));
    // This was the last holder, so the next request has to load the file again.
    shown.reset();
    EXPECT_NE(fx.runtime.picture("photo"), nullptr);
    EXPECT_EQ(fx.backend.loaded, (std::vector<std::string>{"photo.png", "photo.png"}));
    EXPECT_EQ(fx.runtime.picture("missing"), nullptr);
    EXPECT_EQ(fx.runtime.picture("missing"), nullptr);
    // The fake returns a picture for any file it is asked for, so the null results and the
    // unchanged count show that the missing name never reached it.
    EXPECT_EQ(fx.backend.loaded.size(), 2u);
}

}  // namespace
}  // namespace platform
