/*
 * Plays pointer gestures on a small fixture screen and checks what drag and drop leaves behind:
 * which items stand in which cells, the colours and texts shown, the log lines and the shared drag
 * state. Each fixture test gets a fresh harness from SetUp, finds elements by name or path, drives
 * them with whole or unfinished drags and reads the result through small helpers. Part of the drag
 * state is static and outlasts a test, so TearDown resets what the fixture and its tests set
 * there. Two tests need no fixture: one calls the control unit directly, the other builds the
 * bundled layouts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppBehaviours.h"
#include "config/Settings.h"
#include "drag/AnswerTouch.h"
#include "drag/DragAndDropCell.h"
#include "drag/DragAndDropItem.h"
#include "drag/DummyControlUnit.h"
#include "platform/io/LogCapture.h"
#include "platform/runtime/Describer.h"
#include "platform/runtime/GeometryCheck.h"
#include "platform/script/Gestures.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutPass.h"
#include "support/Harness.h"
#include "support/ScreenQueries.h"

namespace exam {
namespace {

using platform::Color;
using platform::Element;
using platform::Gestures;
using platform::PointerPhase;
using platform::Vec2;

// Denies every drop request that passes it on the way up from a cell.
class DropGuard : public platform::BehaviourOf<DropGuard> {
public:
    static constexpr const char* kTypeName = "DropGuard";
    static void describe(platform::Describer<DropGuard>& d) {
        d.message(kDragAndDropEventMessage, &DropGuard::OnSimpleDragAndDropEvent);
    }
    // The descriptor comes by reference, so clearing permission is how the guard answers the
    // sender. Other event types are left alone, since only a request can still be refused.
    void OnSimpleDragAndDropEvent(DropEventDescriptor& desc) {
        if (desc.triggerType == TriggerType::DropRequest) {
            desc.permission = false;
        }
    }
};

// Counts the answerTouched calls that reach the static listener while the fixture has it
// installed.
class TouchCounter : public AnswerTouch {
public:
    void answerTouched() override { ++count; }
    int count = 0;
};

// Built once, on first use, and kept for the whole run, so the pointer SetUp puts in the harness
// options stays valid. DropGuard is added to the app's own behaviours because the fixture screen
// uses it.
const platform::BehaviourRegistry& registry() {
    static const platform::BehaviourRegistry r = [] {
        platform::BehaviourRegistry reg;
        registerAppBehaviours(reg);
        reg.add<DropGuard>();
        return reg;
    }();
    return r;
}

// The fixture screen: an unlimited pool holding A and B, Swap cells Home (holding C), Field1
// and Field2, a DropOnly Sink holding D, a DragOnly Source holding E, a Swap cell Locked under
// a guard that denies drops, an item Loose in no cell, and a plain panel Nowhere.
class DragAndDropTest : public ::testing::Test {
protected:
    // A failed assertion here makes GoogleTest skip the test body, so tests can rely on an open
    // screen. The listener is installed only after that check.
    void SetUp() override {
        testing_support::HarnessOptions options;
        options.contentDir = EXAM_TEST_DATA_DIR "/drag";
        options.screen = "drag";
        options.registry = &registry();
        harness = std::make_unique<testing_support::Harness>(options);
        ASSERT_TRUE(harness->opened().ok()) << harness->opened().message();
        AnswerTouch::listener = &touches;
    }
    // Both are statics. The listener points at a member that goes away with the fixture, and a
    // dragDisabled left on would stop the drags of the next test.
    void TearDown() override {
        AnswerTouch::listener = nullptr;
        DragAndDropItem::dragDisabled = false;
    }

    // Takes a path below Drag, which tells apart items that share a name: after a pool drop,
    // "Pool/A" is the original and "Field1/A" its copy.
    Element* at(std::string_view path) { return harness->find("Drag")->findPath(path); }
    // Dereferences without a check, so the name must belong to an existing element that carries a
    // DragAndDropCell.
    DragAndDropCell& cell(std::string_view name) {
        return *harness->find(name)->get<DragAndDropCell>();
    }
    Vec2 centreOf(std::string_view path) {
        // An earlier drop may have moved elements, so the layout is run again before the rectangle
        // is read. A rectangle at x 100 with width 40 gives a centre of 120.
        platform::LayoutPass::run(harness->runtime().scene());
        const platform::Rect r = at(path)->screenRect();
        return {r.x + r.w / 2.0f, r.y + r.h / 2.0f};
    }
    void drag(std::string_view fromPath, std::string_view toPath) {
        harness->play(Gestures::drag(centreOf(fromPath), centreOf(toPath)));
    }
    // The names of the items standing in a cell, in order.
    std::vector<std::string> items(std::string_view cellName) {
        std::vector<std::string> names;
        for (const auto& child : harness->find(cellName)->children()) {
            if (child->get<DragAndDropItem>() != nullptr) {
                names.push_back(child->name());
            }
        }
        return names;
    }
    // Compares the image's own colour with the cell's full colour, not the colour as drawn; fillOf
    // gives the drawn one.
    bool showsFull(std::string_view cellName) {
        DragAndDropCell& c = cell(cellName);
        return c.element().get<platform::Image>()->color() == c.full;
    }
    bool dragStart() const { return Settings::control->isDragStart; }
    // Counts the children of the overlay canvas that carries the drag icon: 1 during a drag, 0
    // once it has ended.
    std::size_t icons() const { return DragAndDropItem::canvas->element().childCount(); }
    // One frame with one event. The pointer must already be down from a half drag for this to
    // continue it.
    void moveTo(Vec2 at) { harness->play({{Gestures::pointer(PointerPhase::Move, at)}}); }
    void release(Vec2 at) { harness->play({{Gestures::pointer(PointerPhase::Up, at)}}); }

    // What the screen shows of an element: its fill and the colour of its first text.
    struct Look {
        Color fill;
        Color text;
        bool operator==(const Look&) const = default;
    };
    // Colours go through harness->drawn, so two looks are equal only when they appear the same on
    // screen. An element without a label gets a default text colour; one without an image is not
    // allowed.
    Look lookOf(std::string_view path) {
        const Element* e = at(path);
        const auto* label = e->getInChildren<platform::Label>();
        return {harness->drawn(e->get<platform::Image>()->color()),
                label ? harness->drawn(label->color()) : Color{}};
    }
    Color fillOf(std::string_view path) { return lookOf(path).fill; }
    std::string textShownAt(std::string_view name) {
        return testing_support::textShownAt(*harness, *harness->centre(name));
    }

    std::unique_ptr<testing_support::Harness> harness;
    TouchCounter touches;
};

using Names = std::vector<std::string>;

TEST_F(DragAndDropTest, UnlimitedPoolDropsACopyAndKeepsTheOriginal) {
    // dragStart reads through this pointer, so a missing control stops the test here.
    ASSERT_NE(Settings::control, nullptr);
    EXPECT_FALSE(showsFull("Field1"));
    drag("Pool/A", "Field1");
    EXPECT_EQ(items("Pool"), (Names{"A", "B"}));
    EXPECT_EQ(items("Field1"), Names{"A"});
    EXPECT_TRUE(showsFull("Field1"));
    ASSERT_NE(cell("Field1").GetItem(), nullptr);
    EXPECT_EQ(cell("Field1").GetItem()->element().name(), "A");
    EXPECT_EQ(icons(), 0u);

    // The copy is an item like any other: it moves on, leaving its field empty.
    drag("Field1/A", "Field2");
    EXPECT_EQ(items("Field1"), Names{});
    EXPECT_FALSE(showsFull("Field1"));
    EXPECT_EQ(items("Field2"), Names{"A"});
    EXPECT_EQ(items("Pool"), (Names{"A", "B"}));
}

// The copy of A in the field gives way to a copy of B. Neither original leaves the pool, so the
// replaced copy is not handed back.
TEST_F(DragAndDropTest, PoolItemDroppedOnAFullFieldReplacesItsCopy) {
    drag("Pool/A", "Field1");
    drag("Pool/B", "Field1");
    EXPECT_EQ(items("Field1"), Names{"B"});
    EXPECT_EQ(items("Pool"), (Names{"A", "B"}));
}

TEST_F(DragAndDropTest, SwapCellsMoveAndExchangeItems) {
    ASSERT_TRUE(harness->drag("C", "Field1"));
    EXPECT_EQ(items("Home"), Names{});
    EXPECT_EQ(items("Field1"), Names{"C"});
    EXPECT_FALSE(showsFull("Home"));
    EXPECT_TRUE(showsFull("Field1"));

    drag("Pool/B", "Field2");
    // Field2 already holds a copy of B, so this drop exchanges the two: C goes to Field2 and B to
    // Field1.
    drag("Field1/C", "Field2");
    EXPECT_EQ(items("Field2"), Names{"C"});
    EXPECT_EQ(items("Field1"), Names{"B"});
    // The item pushed out by the exchange must be put at the origin of its new cell, not keep an
    // offset from the old one.
    EXPECT_EQ(at("Field1/B")->localPosition(), (platform::Vec3{0.0f, 0.0f, 0.0f}));
}

TEST_F(DragAndDropTest, DropOnlyCellTakesItemsButGivesNoneBack) {
    ASSERT_TRUE(harness->drag("C", "Sink"));
    EXPECT_EQ(items("Sink"), Names{"C"});  // D, its old item, is gone
    EXPECT_EQ(harness->find("D"), nullptr);

    // A true result does not mean the drop was accepted: here C stays in Sink and Field1 stays
    // empty, so the cells have to be checked as well.
    ASSERT_TRUE(harness->drag("C", "Field1"));
    EXPECT_EQ(items("Sink"), Names{"C"});
    EXPECT_EQ(items("Field1"), Names{});
    EXPECT_EQ(icons(), 0u);
}

TEST_F(DragAndDropTest, DragOnlyCellGivesItemsButTakesNone) {
    ASSERT_TRUE(harness->drag("E", "Field1"));
    EXPECT_EQ(items("Field1"), Names{"E"});
    EXPECT_FALSE(showsFull("Source"));

    // Source is empty by now, so it is its kind of cell that refuses C, not an item standing in
    // the way.
    ASSERT_TRUE(harness->drag("C", "Source"));
    EXPECT_EQ(items("Home"), Names{"C"});
    EXPECT_EQ(items("Source"), Names{});
}

TEST_F(DragAndDropTest, DropOutsideEveryCellLeavesTheItemWhereItWas) {
    ASSERT_TRUE(harness->drag("C", "Nowhere"));
    EXPECT_EQ(items("Home"), Names{"C"});
    EXPECT_EQ(icons(), 0u);
    EXPECT_FALSE(dragStart());
    // It still takes hits, so it can be dragged again.
    ASSERT_TRUE(harness->drag("C", "Field1"));
    EXPECT_EQ(items("Field1"), Names{"C"});
}

TEST_F(DragAndDropTest, ItemInNoCellIsPlacedOnASwapCellAndDestroyedWhenRefused) {
    ASSERT_TRUE(harness->drag("Loose", "Field1"));
    EXPECT_EQ(items("Field1"), Names{"Loose"});

    // Takes the item out of Field1 again, so that the next drag once more starts in no cell.
    // Source then refuses it, and with no cell to return to it is destroyed.
    harness->find("Loose")->setParent(*harness->find("Drag"));
    ASSERT_TRUE(harness->drag("Loose", "Source"));
    EXPECT_EQ(harness->find("Loose"), nullptr);
    EXPECT_EQ(icons(), 0u);
    // The item went away inside its own drop; the drag guard still ends with the release.
    EXPECT_FALSE(dragStart());
}

TEST_F(DragAndDropTest, DeniedDropChangesNothingAndIsLogged) {
    // The capture has to exist before the gesture, since the lines are written while it plays.
    platform::LogCapture log;
    ASSERT_TRUE(harness->drag("C", "Locked"));
    EXPECT_EQ(items("Home"), Names{"C"});
    EXPECT_EQ(items("Locked"), Names{});
    EXPECT_TRUE(log.contains("Request C from Home to Locked"));
    EXPECT_TRUE(log.contains("Denied drop C from Home to Locked"));
}

TEST_F(DragAndDropTest, ListenersHearRequestsAndTheirEnd) {
    platform::LogCapture log;
    drag("Pool/A", "Field1");
    drag("Pool/B", "Field1");
    // Field1 holds B at this point, so the drop is an exchange. Both directions are requested
    // before either is reported successful, which gives the last four expected lines.
    ASSERT_TRUE(harness->drag("C", "Field1"));
    const std::vector<std::string> expected{
        "Request A from Pool to Field1",         "Successful drop A from Pool to Field1",
        "Request B from Pool to Field1",         "Item A will be destroyed from Field1",
        "Successful drop B from Pool to Field1", "Request C from Home to Field1",
        "Request B from Field1 to Home",         "Successful drop C from Home to Field1",
        "Successful drop B from Field1 to Home",
    };
    // Comparing the whole list also catches extra lines and a changed order, which contains would
    // miss.
    EXPECT_EQ(log.lines(), expected);
    EXPECT_EQ(items("Home"), Names{"B"});
}

TEST_F(DragAndDropTest, ControlUnitAddsToTheFirstFreeCellAndRemovesTheFirstItem) {
    platform::LogCapture log;
    auto* unit = harness->find("Drag")->get<DummyControlUnit>();
    // The unit adds a copy: C then stands in Field1 and still in Home. Field1 is the first cell
    // found free.
    unit->AddItemInFreeCell(*harness->find("C")->get<DragAndDropItem>());
    EXPECT_EQ(items("Field1"), Names{"C"});
    EXPECT_EQ(items("Home"), Names{"C"});
    EXPECT_TRUE(showsFull("Field1"));
    unit->RemoveFirstItem();  // the pool's first item
    EXPECT_EQ(items("Pool"), Names{"B"});
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Item C added into Field1",
                                                     "Item A will be destroyed from Pool"}));
}

TEST(DummyControlUnitLog, UnknownEventsAreLoggedAsSuch) {
    platform::LogCapture log;
    DummyControlUnit unit;
    DropEventDescriptor desc;
    // A value the handler knows no event for, forced in by the cast to reach its fallback line.
    // The unit is used on its own, without a screen.
    desc.triggerType = static_cast<TriggerType>(7);
    unit.OnSimpleDragAndDropEvent(desc);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Unknown drag and drop event"});
}

TEST_F(DragAndDropTest, DragGuardIsUpExactlyWhileTheDragRuns) {
    const Gestures::Frames frames = Gestures::drag(centreOf("Home/C"), centreOf("Field1"));
    std::vector<bool> seen;
    for (const auto& frame : frames) {
        // Frames are played one at a time so that the guard can be read after each; playing the
        // whole gesture would show only the final state.
        harness->play({frame});
        seen.push_back(dragStart());
    }
    ASSERT_EQ(seen.size(), frames.size());
    EXPECT_FALSE(seen.front());  // pressed, not yet moved past the threshold
    // Checks everything between the press and the release: with 5 frames, indexes 1 to 3. Writing
    // i + 1 < size avoids subtracting from an unsigned size.
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_TRUE(seen[i]) << "frame " << i;
    }
    EXPECT_FALSE(seen.back());
    // A whole drag counts as one touch of the answer, however many frames it takes.
    EXPECT_EQ(touches.count, 1);
}

TEST_F(DragAndDropTest, DisabledDragsStillTouchTheAnswerButMoveNothing) {
    DragAndDropItem::dragDisabled = true;
    // Both gestures are played in full and each adds a touch, giving 2, while no item moves. The
    // drag after the switch is turned back on adds the third.
    ASSERT_TRUE(harness->drag("C", "Field1"));
    ASSERT_TRUE(harness->drag("E", "Field1"));
    EXPECT_EQ(touches.count, 2);
    EXPECT_EQ(items("Home"), Names{"C"});
    EXPECT_EQ(items("Field1"), Names{});
    EXPECT_FALSE(dragStart());
    DragAndDropItem::dragDisabled = false;
    ASSERT_TRUE(harness->drag("C", "Field1"));
    EXPECT_EQ(items("Field1"), Names{"C"});
    EXPECT_EQ(touches.count, 3);
}

// Press on C, move past the threshold and on, leaving the pointer down.
Gestures::Frames halfDrag(Vec2 from, Vec2 to) {
    // The last frame of a drag is the release; without it the drag is still running when the
    // frames end. Callers send the release themselves.
    Gestures::Frames frames = Gestures::drag(from, to);
    frames.pop_back();
    return frames;
}

TEST_F(DragAndDropTest, ItemDestroyedDuringItsDragLeavesNoDragState) {
    const Vec2 over = centreOf("Field1");
    harness->play(halfDrag(centreOf("Home/C"), over));
    ASSERT_TRUE(DragAndDropItem::draggedItem);
    ASSERT_EQ(icons(), 1u);
    // The icon, the item's size, follows the pointer on the overlay layer.
    platform::LayoutPass::run(harness->runtime().scene());
    const platform::Rect icon = DragAndDropItem::icon->screenRect();
    const platform::Rect item = at("Home/C")->screenRect();
    // The icon is compared by its centre, which has to lie on the pointer, and by its size, which
    // has to match the item still standing in its cell.
    EXPECT_FLOAT_EQ(icon.x + icon.w / 2.0f, over.x);
    EXPECT_FLOAT_EQ(icon.y + icon.h / 2.0f, over.y);
    EXPECT_FLOAT_EQ(icon.w, item.w);
    EXPECT_FLOAT_EQ(icon.h, item.h);
    EXPECT_EQ(DragAndDropItem::canvas->order(), 100);

    // Destroying the dragged item must clear the drag references and the icon at once, while the
    // guard stays up until the pointer is released.
    harness->find("C")->destroy();
    EXPECT_FALSE(DragAndDropItem::draggedItem);
    EXPECT_FALSE(DragAndDropItem::sourceCell);
    EXPECT_EQ(icons(), 0u);
    harness->frames(2);
    EXPECT_TRUE(dragStart());  // the finger is still down

    harness->play({{Gestures::pointer(PointerPhase::Up, over)}});
    harness->frames(1);
    EXPECT_FALSE(dragStart());
    EXPECT_EQ(items("Field1"), Names{});
    EXPECT_FALSE(showsFull("Field1"));
    // A full drag afterwards shows that the cancelled one left nothing that blocks the next.
    ASSERT_TRUE(harness->drag("E", "Field1"));
    EXPECT_EQ(items("Field1"), Names{"E"});
}

TEST_F(DragAndDropTest, AnotherItemGoingAwayDoesNotCancelTheDrag) {
    const Vec2 over = centreOf("Field1");
    harness->play(halfDrag(centreOf("Home/C"), over));
    // D stands in Sink and has no part in the drag. The clean-up that runs when an item goes away
    // must touch the drag state only for the dragged item.
    harness->find("D")->destroy();
    harness->play({{Gestures::pointer(PointerPhase::Up, over)}});
    EXPECT_EQ(items("Field1"), Names{"C"});
}

TEST_F(DragAndDropTest, CellsHiddenDuringADragLeaveNothingBehind) {
    const Vec2 over = centreOf("Field1");
    harness->play(halfDrag(centreOf("Home/C"), over));
    // Takes away both ends of the drag: the source cell is hidden and the cell under the pointer
    // destroyed. The release then comes with nothing to drop and nowhere to drop it.
    harness->find("Home")->setActive(false);
    harness->find("Field1")->destroy();
    EXPECT_FALSE(DragAndDropItem::draggedItem);
    EXPECT_EQ(icons(), 0u);
    harness->play({{Gestures::pointer(PointerPhase::Up, over)}});
    harness->frames(1);
    EXPECT_FALSE(dragStart());
    harness->find("Drag")->findChild("Home")->setActive(true);
    harness->frames(1);
    EXPECT_EQ(items("Home"), Names{"C"});
}

TEST_F(DragAndDropTest, ASecondFingerStartsNoSecondDrag) {
    const Vec2 over = centreOf("Field1");
    harness->play(halfDrag(centreOf("Home/C"), over));
    // The pool's second item still takes hits: only each cell's first item is its own.
    Gestures::Frames second = Gestures::drag(centreOf("Pool/B"), centreOf("Field2"));
    for (auto& frame : second) {
        // Gives the events another pointer id, so they count as a second finger beside the one
        // holding C.
        frame.front().pointer.id = 1;
    }
    harness->play(second);
    EXPECT_EQ(items("Field2"), Names{});
    // The second gesture has ended with its own release, yet the icon and the guard still belong
    // to the first finger.
    EXPECT_EQ(icons(), 1u);
    EXPECT_TRUE(dragStart());

    harness->play({{Gestures::pointer(PointerPhase::Up, over)}});
    EXPECT_EQ(items("Field1"), Names{"C"});
    EXPECT_EQ(icons(), 0u);
    EXPECT_FALSE(dragStart());
}

TEST_F(DragAndDropTest, DraggedItemShowsItsTextOnTopAndLightsTheCellItWouldDropOn) {
    // Read before the drag starts, as the reference for an unlit field.
    const Color emptyField = harness->drawn(cell("Field1").empty);
    const Vec2 over = centreOf("Field1");
    harness->play(halfDrag(centreOf("Pool/A"), over));
    ASSERT_TRUE(DragAndDropItem::icon);
    const Element* top = platform::GeometryCheck::drawnAt(harness->runtime(), over);
    ASSERT_NE(top, nullptr);
    // The topmost element may be the icon itself or a part of it, such as its label.
    EXPECT_TRUE(top == DragAndDropItem::icon.get() || top->isDescendantOf(*DragAndDropItem::icon));
    // The icon carries the item's text, whole, inside its own box.
    const Element* text = DragAndDropItem::icon->findChild("Label");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get<platform::Label>()->text(), "A");
    const auto box = platform::GeometryCheck::textBox(*text);
    ASSERT_TRUE(box);
    const platform::Rect iconBox = DragAndDropItem::icon->screenRect();
    // The overlap equals the text box only when the box lies wholly inside the icon; text sticking
    // out on any side would make the overlap smaller.
    EXPECT_EQ(intersection(*box, iconBox), *box);
    EXPECT_NE(fillOf("Field1"), emptyField);
    EXPECT_EQ(fillOf("Field2"), emptyField);

    // Over a cell that takes no drops, and over the pool it comes from, nothing lights.
    const Color source = fillOf("Source");
    moveTo(centreOf("Source"));
    // Leaving Field1 must also put its light out, not merely avoid lighting Source.
    EXPECT_EQ(fillOf("Field1"), emptyField);
    EXPECT_EQ(fillOf("Source"), source);
    const Color pool = fillOf("Pool");
    moveTo(centreOf("Pool"));
    EXPECT_EQ(fillOf("Pool"), pool);

    moveTo(centreOf("Field2"));
    EXPECT_NE(fillOf("Field2"), emptyField);
    release(centreOf("Field2"));
    EXPECT_EQ(items("Field2"), Names{"A"});
    // After the drop the field must show its plain full colour, with no highlight left over it.
    EXPECT_EQ(fillOf("Field2"), harness->drawn(cell("Field2").full));
}

TEST_F(DragAndDropTest, EmptyCellsThatTakeDropsSayWhereToDrop) {
    const std::string hint = DragAndDropCell::kHintText;
    struct Case {
        const char* cell;
        bool hinted;
    };
    const auto expect = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            // The cell's name goes into the failure message, since every case shares this one
            // line.
            EXPECT_EQ(textShownAt(c.cell), c.hinted ? hint : "") << c.cell;
        }
    };
    // Full cells, a cell that gives only and the pool that hands out copies say nothing.
    expect({{"Field1", true},
            {"Locked", true},
            {"Home", false},
            {"Sink", false},
            {"Source", false},
            {"Pool", false}});
    ASSERT_TRUE(harness->drag("C", "Field1"));
    ASSERT_TRUE(harness->drag("E", "Field2"));
    // Home now hints because C has left it, while Source stays silent though it is empty too, as
    // it takes no drops.
    expect({{"Field1", false}, {"Field2", false}, {"Home", true}, {"Source", false}});
    // The hint is on the cell's own element: an empty field still has no child.
    EXPECT_EQ(harness->find("Home")->childCount(), 0u);
}

TEST_F(DragAndDropTest, PoolItemsShowAsUsedWhileACopyOfThemStandsInACell) {
    const Look free = lookOf("Pool/A");
    ASSERT_EQ(lookOf("Pool/B"), free);
    drag("Pool/A", "Field1");
    EXPECT_NE(lookOf("Pool/A"), free);
    // The text colour is checked apart from the fill, since the comparison above passes when just
    // one of them changes.
    EXPECT_NE(lookOf("Pool/A").text, free.text);
    EXPECT_EQ(lookOf("Pool/B"), free);
    EXPECT_EQ(lookOf("Field1/A"), free);

    // A second copy of a used item is placed looking as laid out.
    drag("Pool/A", "Field2");
    EXPECT_EQ(lookOf("Field2/A"), free);
    // Copies of A stand in Field1 and Field2. This drop removes the first, so one is left and A
    // still shows as used; the drop on Field2 removes the last and A looks free again, while B
    // then has two copies.
    drag("Pool/B", "Field1");  // replaces one copy of A
    EXPECT_NE(lookOf("Pool/A"), free);
    EXPECT_NE(lookOf("Pool/B"), free);
    drag("Pool/B", "Field2");  // and the other
    EXPECT_EQ(lookOf("Pool/A"), free);
    EXPECT_NE(lookOf("Pool/B"), free);
}

// The bundled drag layouts build with these behaviours: a pool that copies and fields.
TEST(BundledDragLayouts, BuildWithCellsAndItems) {
    testing_support::HarnessOptions options = testing_support::bundled();
    options.screen = "";
    testing_support::Harness harness(options);
    for (const char* question : {"Q4", "Q31", "Q45"}) {
        SCOPED_TRACE(question);
        auto answers =
            harness.runtime().buildLayout(std::string("Prefabs/") + question + "_DragAnswers");
        auto fields =
            harness.runtime().buildLayout(std::string("Prefabs/") + question + "_DragQuestion");
        // Both results are dereferenced below, so a layout that failed to build ends the test
        // here, with the question named by the trace.
        ASSERT_TRUE(answers && fields);
        const auto* pool = (*answers)->findChild("Pool")->get<DragAndDropCell>();
        ASSERT_NE(pool, nullptr);
        EXPECT_TRUE(pool->unlimitedSource);
        EXPECT_NE((*answers)->findPath("Pool/A")->get<DragAndDropItem>(), nullptr);
        const auto* field = (*fields)->findChild("Field (0)")->get<DragAndDropCell>();
        ASSERT_NE(field, nullptr);
        EXPECT_FALSE(field->unlimitedSource);
        // With equal colours a filled field would look the same as an empty one.
        EXPECT_NE(field->full, field->empty);
    }
}

}  // namespace
}  // namespace exam
