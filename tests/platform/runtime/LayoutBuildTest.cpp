/*
 * Checks how LayoutBuild turns a screen's JSON into a tree of elements with components, and how it
 * refuses a bad file. One large document goes through buildAll and the finished tree is read back
 * field by field; then the tree joins a scene and a toggle is switched to see its binding run. A
 * table of small faulty documents pins the exact error texts, and the last tests cover picture
 * loading, a slider's default value, malformed text and nesting depth.
 */
#include "platform/runtime/LayoutBuild.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/RuntimeFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Label.h"
#include "platform/ui/OverlayLayer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {
namespace {

using testing_support::journal;
using testing_support::Probe;
using testing_support::RuntimeFixture;

// Supplies the fixture's registry, through which the builder can know the Probe component and its
// operations. The other member stays empty; the test that counts picture loads sets its own loader
// on a copy.
LayoutContext context() {
    return {&RuntimeFixture::registry(), {}};
}

// Paths in it count from the root, whose own name is left out: "Option/Check" is the child Check
// of Option, and "" is the root itself. References point backwards (Option to Title), to their own
// element (itemTemplate) and forwards (the Toggle's checkMark names a child written later in the
// text), so they can be resolved only against elements that already exist, whatever the order in
// the file.
const char* kScreen = R"({
  "name": "Screen",
  "components": [{"type": "ToggleGroup", "allowSwitchOff": true}],
  "children": [
    {"name": "Title", "tag": "text", "active": false,
     "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
              "position": [0, -10], "size": [-40, 120], "scale": [2, 2], "rotation": 90},
     "components": [{"type": "Label", "text": "Hi", "fontSize": 50, "color": "#FF000080",
                     "align": "center", "valign": "middle", "wrap": false}]},
    {"name": "Option",
     "components": [
       {"type": "Toggle", "isOn": true, "group": "", "checkMark": "Option/Check",
        "onValueChanged": [{"target": "Option", "call": "Probe.poke"}]},
       {"type": "Probe", "count": 3, "speed": 1.5, "flag": true, "title": "x",
        "tint": [0, 0.5, 1], "point": [4, 5], "target": "Title", "label": "Title",
        "itemTemplate": {"element": "Option"}, "list": ["Title", "Option/Check"],
        "mode": "DropOnly"}],
     "children": [{"name": "Check", "components": [{"type": "Image", "takesHits": false}]}]},
    {"name": "Scroll",
     "components": [{"type": "ScrollView", "viewport": "Scroll/View",
                     "content": "Scroll/View/Content", "horizontal": true}],
     "children": [{"name": "View", "children": [{"name": "Content",
       "components": [{"type": "VerticalLayoutGroup", "spacing": 8,
                       "padding": {"left": 1, "top": 2}, "controlChildHeight": true},
                      {"type": "ContentSizeFitter", "vertical": "preferred"}]}]}]},
    {"name": "Slider", "components": [{"type": "Slider", "min": 1, "max": 10, "value": 4,
                                       "wholeNumbers": true}]},
    {"name": "Overlay", "components": [{"type": "OverlayLayer", "order": 100},
                                       {"type": "Button", "onClick": []}]}
  ]})";

TEST(LayoutBuild, BuildsEveryPartOfTheFormat) {
    RuntimeFixture fx;
    auto built = LayoutBuild::buildAll("screens/s.json", kScreen, context());
    ASSERT_TRUE(built.ok()) << built.error().message;
    // The first star opens the result, the second the owning pointer in it. Moving that pointer
    // into the scene further down leaves the element where it is, so root and the pointers taken
    // from it stay valid.
    Element& root = **built;
    // Title is inactive, and findPath must still find it; the next lines use the pointer without a
    // null check.
    Element* title = root.findPath("Title");
    EXPECT_FALSE(title->activeSelf());
    EXPECT_EQ(title->tag(), "text");
    const RectTransform& t = title->transform();
    EXPECT_EQ(t.anchorMin, (Vec2{0, 1}));
    EXPECT_EQ(t.sizeDelta, (Vec2{-40, 120}));
    EXPECT_FLOAT_EQ(t.localScale.x, 2.0f);
    EXPECT_FLOAT_EQ(t.rotationZ, 90.0f);
    const Label* label = title->get<Label>();
    EXPECT_EQ(label->fontSize(), 50);
    // The last two digits of #FF000080 are the alpha: hex 80 is 128, and 128 / 255 is about 0.502,
    // not quite a half.
    EXPECT_FLOAT_EQ(label->color().a, 128.0f / 255.0f);
    EXPECT_EQ(label->hAlign(), HAlign::Center);
    EXPECT_FALSE(label->wraps());

    Element* option = root.findPath("Option");
    auto* toggle = option->get<Toggle>();
    EXPECT_TRUE(toggle->isOn());
    // The group's path is "", so the toggle gets the ToggleGroup that sits on the root.
    EXPECT_EQ(toggle->group(), root.get<ToggleGroup>());
    EXPECT_EQ(toggle->checkMark(), option->child(0));
    const Probe* probe = option->get<Probe>();
    EXPECT_EQ(probe->count, 3);
    EXPECT_FLOAT_EQ(probe->speed, 1.5f);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->title, "x");
    EXPECT_FLOAT_EQ(probe->tint.g, 0.5f);
    EXPECT_EQ(probe->point, (Vec2{4, 5}));
    EXPECT_EQ(probe->target.get(), title);
    // target and label both name "Title" in the file. The first field holds the element, the
    // second the Label found on it, so the field's type decides what a path resolves to.
    EXPECT_EQ(probe->label.get(), label);
    EXPECT_EQ(probe->itemTemplate.element.get(), option);
    ASSERT_EQ(probe->list.size(), 2u);
    EXPECT_EQ(probe->list[1].get(), option->child(0));
    EXPECT_EQ(probe->mode, testing_support::Mode::DropOnly);

    auto* scroll = root.findPath("Scroll")->get<ScrollView>();
    EXPECT_EQ(scroll->content(), root.findPath("Scroll/View/Content"));
    // The file says nothing of clipping for View; being named as a ScrollView's viewport is enough
    // to turn it on.
    EXPECT_TRUE(scroll->viewport()->clipsChildren());
    EXPECT_TRUE(scroll->horizontal());
    auto* group = scroll->content()->get<VerticalLayoutGroup>();
    EXPECT_FLOAT_EQ(group->spacing(), 8.0f);
    // The order is left, right, top, bottom. The file gives only left 1 and top 2, and the sides
    // it leaves out are 0.
    EXPECT_EQ(group->padding(), (Padding{1, 0, 2, 0}));
    EXPECT_TRUE(group->controlsChildHeight());
    EXPECT_NE(scroll->content()->get<ContentSizeFitter>(), nullptr);
    EXPECT_FLOAT_EQ(root.findPath("Slider")->get<Slider>()->value(), 4.0f);
    EXPECT_EQ(root.findPath("Overlay")->get<OverlayLayer>()->order(), 100);

    // The binding runs the operation on the target's behaviour.
    fx.runtime.scene().addRoot(std::move(*built));
    // Drops whatever was noted before the switch, so that the comparison below sees this one
    // change alone.
    journal().clear();
    // The file set isOn to true, so this is a real change of value, and the binding in
    // onValueChanged pokes the Probe on Option exactly once.
    toggle->setIsOn(false);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Option poke"}));
}

// One faulty document and the whole message it must give. Both are string literals, so the
// pointers stay good for the life of the program.
struct Refusal {
    const char* json;
    const char* error;
};

// Adds no set-up of its own; it only carries the Refusal parameter to the test below.
class LayoutRefusals : public ::testing::TestWithParam<Refusal> {};

// Compares the full text, so a change to an error's wording or to its path has to be made in the
// table too.
TEST_P(LayoutRefusals, NameTheFileAndTheJsonPath) {
    auto built = LayoutBuild::buildAll("screens/start.json", GetParam().json, context());
    ASSERT_FALSE(built.ok());
    EXPECT_EQ(built.error().message, GetParam().error);
}

// Positions in a path count from 0: /children/2/components/0/fontSize is the first component of
// the third child. 1e12, more than a 32-bit int can hold, gets the same words as 1.5. In the two
// Button cases the root has no Probe, yet "Probe.explode" is reported at call and "Probe.poke" at
// target: the operation's name is looked up before the target is searched for its component.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutRefusals,
    ::testing::Values(
        Refusal{R"({"children": [{}, {}, {"components": [{"type": "Label", "fontSize": "big"}]}]})",
                "screens/start.json: /children/2/components/0/fontSize: must be a whole number"},
        Refusal{R"({"components": [{"type": "Label", "text": 5}]})",
                "screens/start.json: /components/0/text: must be a string"},
        Refusal{R"({"components": [{"type": "Gizmo"}]})",
                "screens/start.json: /components/0/type: unknown component type \"Gizmo\""},
        Refusal{R"({"components": [{"type": "Image", "colour": [1, 1, 1]}]})",
                "screens/start.json: /components/0/colour: unknown Image field \"colour\""},
        Refusal{R"({"components": [{"type": "Probe", "speedy": 1}]})",
                "screens/start.json: /components/0/speedy: unknown Probe field \"speedy\""},
        Refusal{R"({"components": [{"type": "Probe", "count": 1.5}]})",
                "screens/start.json: /components/0/count: must be a whole number"},
        Refusal{R"({"components": [{"type": "Probe", "count": 1e12}]})",
                "screens/start.json: /components/0/count: must be a whole number"},
        Refusal{R"({"components": [{"type": "Probe", "mode": "Sideways"}]})",
                "screens/start.json: /components/0/mode: must be one of \"Swap\", \"DropOnly\", "
                "\"DragOnly\""},
        Refusal{R"({"components": [{"type": "Probe", "target": "Nowhere"}]})",
                "screens/start.json: /components/0/target: no element at \"Nowhere\""},
        Refusal{R"({"components": [{"type": "Probe", "label": ""}]})",
                "screens/start.json: /components/0/label: \"\" has no Label"},
        Refusal{R"({"components": [{"type": "Button",
                    "onClick": [{"target": "", "call": "Probe.explode"}]}]})",
                "screens/start.json: /components/0/onClick/0/call: unknown operation "
                "\"Probe.explode\""},
        Refusal{R"({"components": [{"type": "Button",
                    "onClick": [{"target": "", "call": "Probe.poke"}]}]})",
                "screens/start.json: /components/0/onClick/0/target: \"\" has no Probe"},
        // A built-in component's fields are read in the order it declares them.
        Refusal{R"({"components": [{"type": "Label", "color": 5, "text": 5}]})",
                "screens/start.json: /components/0/text: must be a string"},
        Refusal{R"({"components": [{"type": "Label", "align": "middle"}]})",
                "screens/start.json: /components/0/align: must be one of \"left\", \"center\", "
                "\"right\""},
        Refusal{R"({"components": [{"type": "ContentSizeFitter", "vertical": true}]})",
                "screens/start.json: /components/0/vertical: must be one of \"preferred\", "
                "\"unconstrained\""},
        Refusal{R"({"components": [{"type": "VerticalLayoutGroup", "padding": "wide"}]})",
                "screens/start.json: /components/0/padding: must be a number or {left, right, top, "
                "bottom}"},
        Refusal{R"({"components": [{"type": "VerticalLayoutGroup",
                                    "padding": {"left": 1, "side": 2}}]})",
                "screens/start.json: /components/0/padding/side: unknown padding field \"side\""},
        Refusal{R"({"components": [{"type": "Slider", "handle": 3}]})",
                "screens/start.json: /components/0/handle: must be an element path"},
        Refusal{R"({"components": [{"type": "Toggle", "group": ""}]})",
                "screens/start.json: /components/0/group: \"\" has no ToggleGroup"},
        Refusal{R"({"rect": {"size": [1]}})", "screens/start.json: /rect/size: must be [x, y]"},
        Refusal{R"({"children": {}})", "screens/start.json: /children: must be a list of elements"},
        Refusal{R"({"nmae": "x"})", "screens/start.json: /nmae: unknown element field \"nmae\""},
        Refusal{R"([1, 2])", "screens/start.json: /: an element must be an object"}));

// A picture is fetched only for a component whose fields are all accepted. Here the picture field
// itself is fine, but the unknown border spoils the component, so the loader must not run.
TEST(LayoutBuild, AComponentTheFileGetsWrongLoadsNoPicture) {
    int loads = 0;
    LayoutContext counting = context();
    counting.picture = [&loads](std::string_view) {
        ++loads;
        // The loader hands back an empty pointer, and the second build below still succeeds: a
        // picture that can't be had doesn't make the layout fail.
        return std::shared_ptr<Picture>();
    };
    const char* wrong = R"({"components": [{"type": "Image", "picture": "logo", "border": 7}]})";
    EXPECT_FALSE(LayoutBuild::buildAll("screens/start.json", wrong, counting).ok());
    EXPECT_EQ(loads, 0);
    const char* right = R"({"components": [{"type": "Image", "picture": "logo"}]})";
    EXPECT_TRUE(LayoutBuild::buildAll("screens/start.json", right, counting).ok());
    EXPECT_EQ(loads, 1);
}

TEST(LayoutBuild, ASliderWithoutAValueStartsInsideItsRange) {
    // Reversed on purpose: the range is the span between the two ends either way.
    auto built = LayoutBuild::buildAll(
        "screens/start.json", R"({"components": [{"type": "Slider", "min": 2, "max": 0.5}]})",
        context());
    ASSERT_TRUE(built.ok()) << built.error().message;
    // The ends 2 and 0.5 span 0.5 to 2, and the slider starts at the lower end; a plain 0 would
    // lie outside. The ends have to be put in order before any clamping, since std::clamp is
    // undefined when its low bound is above its high one.
    EXPECT_FLOAT_EQ((*built)->get<Slider>()->value(), 0.5f);
}

TEST(LayoutBuild, RefusesMalformedJsonAndDeepNesting) {
    auto broken = LayoutBuild::buildAll("screens/start.json", R"({"name": )", context());
    ASSERT_FALSE(broken.ok());
    // Only the beginning is compared, because the rest is the parser's own account of the fault.
    EXPECT_EQ(broken.error().message.rfind("screens/start.json: malformed JSON: ", 0), 0u);

    // Wraps an empty element in 100 levels of children, 101 elements deep in all. Every bracket is
    // closed again, so the text is valid JSON and the depth alone can be the ground for refusing
    // it.
    std::string deep;
    for (int i = 0; i < 100; ++i) {
        deep += R"({"children": [)";
    }
    deep += "{}";
    for (int i = 0; i < 100; ++i) {
        deep += "]}";
    }
    auto nested = LayoutBuild::buildAll("screens/start.json", deep, context());
    ASSERT_FALSE(nested.ok());
    // Looks for the words anywhere in the message, so the path to the level where the build
    // stopped, and with it the exact limit, isn't pinned here.
    EXPECT_NE(nested.error().message.find("nested too deeply"), std::string::npos);
}

}  // namespace
}  // namespace platform
