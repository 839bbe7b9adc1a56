// A drag of an item between two cells through the runtime, as drag-and-drop questions use the
// platform: an icon on an overlay follows the pointer, the item's own image stops taking hits
// so that the cell under the pointer gets the drop, and the cell reports upwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/RuntimeFixture.h"
#include "platform/ui/OverlayLayer.h"

namespace platform {
namespace {

using testing_support::journal;
using testing_support::RuntimeFixture;

// Travels up the tree by reference: the cell fills in the item, a listener may clear the
// permission, and the cell reads it afterwards. It starts as true, so a drop that no listener
// answers is accepted.
struct DropRecord {
    std::string item;
    bool permission = true;
};

class Item : public BehaviourOf<Item>, public DragHandler {
public:
    static constexpr const char* kTypeName = "Item";
    static void describe(Describer<Item>&) {}
    // The cell gets no item with the drop event, so it finds it through this handle. Both handles
    // are static and shared by all items, which allows for one drag at a time.
    static inline Handle<Item> dragged;
    static inline Handle<Element> icon;

    void onBeginDrag(PointerData&) override {
        Element* overlay = runtime().find("Overlay");
        icon = Handle<Element>(overlay->appendChild(std::make_unique<Element>("Icon")));
        // The icon stays under the pointer and would otherwise take the drop meant for the cell
        // below it.
        icon->add<Image>().setTakesHits(false);
        icon->setSize(element().size());
        element().get<Image>()->setTakesHits(false);
        dragged = Handle<Item>(this);
    }
    void onDrag(PointerData& event) override {
        if (icon) {
            icon->setPivotScreenPosition(event.position);
            journal().push_back("icon at " + std::to_string(int(event.position.x)));
        }
    }
    // The drop has to reach the cell before this runs, because resetting the handle would leave
    // onDrop without an item. Hits are turned back on so that the item can be picked up again.
    void onEndDrag(PointerData&) override {
        if (icon) {
            icon->destroy();
        }
        element().get<Image>()->setTakesHits(true);
        dragged.reset();
    }
};

class Cell : public BehaviourOf<Cell>, public DropHandler {
public:
    static constexpr const char* kTypeName = "Cell";
    static void describe(Describer<Cell>&) {}

    // The item is moved only after the message has returned, since a listener's answer decides it.
    // With no item being dragged the drop is ignored.
    void onDrop(PointerData&) override {
        Item* item = Item::dragged.get();
        if (!item) {
            return;
        }
        DropRecord record{item->element().name()};
        sendMessageUpwards(element(), "OnDrop", record);
        if (record.permission) {
            item->element().setParent(element());
            item->element().setLocalPosition({0, 0, 0});
        }
    }
};

class Referee : public BehaviourOf<Referee> {
public:
    static constexpr const char* kTypeName = "Referee";
    // The name ties the method to the message that the cell sends. The cell looks upwards, so this
    // behaviour sits on the root, above both cells.
    static void describe(Describer<Referee>& d) { d.message("OnDrop", &Referee::onDrop); }
    void onDrop(DropRecord& record) {
        journal().push_back("request " + record.item);
        record.permission = record.item != "Forbidden";
    }
};

// With both anchors on the parent's lower left corner, sizeDelta is the size itself and the
// position is that of the centre. A box at (200, 200) thus covers 100 to 300 on both axes.
Element* box(Element& parent, const std::string& name, float x, float y) {
    Element* e = parent.appendChild(std::make_unique<Element>(name));
    RectTransform& t = e->editTransform();
    t.anchorMin = t.anchorMax = {0, 0};
    t.anchoredPosition = {x, y};
    t.sizeDelta = {200, 200};
    e->add<Image>();
    return e;
}

class DragAndDropFlow : public ::testing::Test {
protected:
    DragAndDropFlow() {
        Element* root = fx.runtime.scene().addRoot(std::make_unique<Element>("Root"));
        RectTransform& canvas = root->editTransform();
        // Anchors from 0 to 1 with no size delta stretch the root over the whole screen, so the
        // cells' positions can be read as screen positions.
        canvas.anchorMin = {0, 0};
        canvas.anchorMax = {1, 1};
        canvas.sizeDelta = {0, 0};
        root->add<Referee>();
        Element* overlay = fx.runtime.scene().addRoot(std::make_unique<Element>("Overlay"));
        overlay->add<OverlayLayer>(100);
        source = box(*root, "Source", 200, 200);
        target = box(*root, "Target", 800, 200);
        source->add<Cell>();
        target->add<Cell>();
        item = box(*source, "A", 0, 0);
        // Moves the anchors from the cell's corner to its centre. The item then covers its cell at
        // position zero, and does so again in another cell of the same size.
        item->editTransform().anchorMin = item->editTransform().anchorMax = {0.5f, 0.5f};
        item->add<Item>();
        fx.frames(1);
    }
    // Runs a frame for each event, so every move has been handled before the next one is sent.
    void pointer(PointerPhase phase, float x, float y) {
        InputEvent e;
        e.pointer = {phase, 0, {x, y}};
        fx.runtime.inject(e);
        fx.runtime.runFrame();
    }

    RuntimeFixture fx;
    Element* source;
    Element* target;
    Element* item;
};

// The first move both begins the drag and moves the icon, hence "icon at 500" as the first line.
// The release adds no icon line, only the request.
TEST_F(DragAndDropFlow, TheItemMovesIntoTheCellUnderTheReleasePoint) {
    pointer(PointerPhase::Down, 200, 200);
    pointer(PointerPhase::Move, 500, 220);
    ASSERT_TRUE(Item::icon);
    // Half of the 200 by 200 icon is taken off the pointer: 500 - 100 = 400 and 220 - 100 = 120.
    EXPECT_EQ(Item::icon->screenRect(), (Rect{400, 120, 200, 200}));  // centred on the pointer
    pointer(PointerPhase::Move, 800, 200);  // over the target, which the icon covers
    pointer(PointerPhase::Up, 800, 200);
    EXPECT_EQ(journal(), (std::vector<std::string>{"icon at 500", "icon at 800", "request A"}));
    EXPECT_EQ(item->parent(), target);
    EXPECT_FALSE(Item::icon);
    EXPECT_EQ(fx.runtime.find("Icon"), nullptr);
    // The rectangles are compared after another frame, which lets the new parent take effect on
    // the layout.
    fx.frames(1);
    EXPECT_EQ(item->screenRect(), target->screenRect());
}

// Referee clears the permission for this one name, so the cell leaves the item where it was. The
// last journal line shows that the request was made and refused, not that the drop was missed.
TEST_F(DragAndDropFlow, AListenerAboveTheCellsCanRefuseTheDrop) {
    item->setName("Forbidden");
    pointer(PointerPhase::Down, 200, 200);
    pointer(PointerPhase::Move, 800, 200);
    pointer(PointerPhase::Up, 800, 200);
    EXPECT_EQ(item->parent(), source);
    EXPECT_EQ(journal().back(), "request Forbidden");
}

}  // namespace
}  // namespace platform
