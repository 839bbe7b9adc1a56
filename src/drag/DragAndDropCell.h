#pragma once

#include "drag/DropEventDescriptor.h"
#include "platform/render/Geometry.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Handle.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {
class Label;
}

namespace exam {

class DragAndDropItem;

// A drop cell that holds at most one drag item, shown by the colour of the element's image.
// Events go as DropEventDescriptor records to the "OnSimpleDragAndDropEvent" handlers of the
// cell's element and its ancestors. A cell that takes drops says so while it is empty (its
// hint) and lights up while a drop on it would act; the cells that hand out copies show which
// of their items a field already holds.
class DragAndDropCell : public platform::BehaviourOf<DragAndDropCell>,
                        public platform::DropHandler {
public:
    static constexpr const char* kTypeName = "DragAndDropCell";

    enum class CellType { Swap = 0, DropOnly = 1, DragOnly = 2 };

    CellType cellType = CellType::Swap;
    platform::Color empty{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Color full{1.0f, 1.0f, 1.0f, 1.0f};
    bool unlimitedSource = false;
    platform::Handle<DragAndDropItem> myDadItem;
    // The text that says where to drop. None set: the cell puts one on its own element, which
    // keeps a field's only child its item.
    platform::Handle<platform::Label> hint;

    static constexpr const char* kHintText = "Drop here";

    static void describe(platform::Describer<DragAndDropCell>& d);

    void onEnable() override;
    void onDisable() override;
    void onDrop(platform::PointerData& event) override;

    void AddItem(DragAndDropItem* newItem);
    void RemoveItem();
    DragAndDropItem* GetItem() const;
    void PlaceItem(DragAndDropItem* item);
    void DestroyItem();
    static void SwapItems(DragAndDropCell* firstCell, DragAndDropCell* secondCell);
    void UpdateMyItem();
    void UpdateBackgroundState();

    void OnAnyItemDragStart(DragAndDropItem& item);
    void OnAnyItemDragEnd(DragAndDropItem& item);

    // Whether a drop of the running drag here would act (which listeners may still deny).
    bool wouldTakeDrop() const;
    // Lit while the dragged item is over the cell and wouldTakeDrop().
    void showDropHover(bool over);

protected:
    bool stopsStepsWhenDisabled() const override { return true; }

private:
    void dropOnSwap(DragAndDropItem& item, DragAndDropCell* source);
    bool requestDrop(DragAndDropItem& item, DragAndDropCell* source, DragAndDropCell* destination);
    platform::Step announceDropEnd(DropEventDescriptor desc);
    void notify(DropEventDescriptor& desc);
    void putHere(DragAndDropItem& item);
    void setItemTakesHits(bool takes) const;
    bool takesDrops() const;
    void makeHint();
    void showHint() const;

    bool hovered_ = false;
    platform::Color restBorder_{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace exam
