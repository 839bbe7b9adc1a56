/*
 * Moves drag items between cells on a drop and reports each stage to listeners up the element
 * tree. During a drag the enabled cells stop their items from taking hits, and they restore them
 * at its end. onDrop picks by cellType between ignoring, placing and swapping, and requestDrop
 * lets listeners veto the last two. The element tree decides which item a cell holds; myDadItem is
 * a cached view of it, so code that moves items must refresh the cache and then the background
 * colour.
 */
#include "drag/DragAndDropCell.h"

#include <memory>

#include "drag/DragAndDropItem.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Image.h"

namespace exam {
namespace {

using CellType = DragAndDropCell::CellType;

// Null for an item outside any cell; onDrop destroys such an item when it is left over, and
// putHere moves it without copying.
DragAndDropCell* cellOf(const DragAndDropItem& item) {
    return item.element().getInParent<DragAndDropCell>();
}

// Puts an item under a cell's element at the cell's centre, taking pointer hits.
void moveInto(DragAndDropItem& item, DragAndDropCell& cell) {
    item.element().setParent(cell.element(), true);
    item.element().setLocalPosition({0.0f, 0.0f, 0.0f});
    // Hits were switched off when the drag began, so they must come back for the item to be
    // dragged again.
    item.setTakesHits(true);
}

}  // namespace

void DragAndDropCell::describe(platform::Describer<DragAndDropCell>& d) {
    d.enumField("cellType", &DragAndDropCell::cellType,
                {{"Swap", CellType::Swap},
                 {"DropOnly", CellType::DropOnly},
                 {"DragOnly", CellType::DragOnly}})
        .field("empty", &DragAndDropCell::empty)
        .field("full", &DragAndDropCell::full)
        .field("unlimitedSource", &DragAndDropCell::unlimitedSource)
        .operation("RemoveItem", &DragAndDropCell::RemoveItem)
        .operation("DestroyItem", &DragAndDropCell::DestroyItem)
        .operation("UpdateMyItem", &DragAndDropCell::UpdateMyItem)
        .operation("UpdateBackgroundState", &DragAndDropCell::UpdateBackgroundState);
}

void DragAndDropCell::onEnable() {
    // Subscribed under this cell, so that onDisable can remove both; a disabled cell does not
    // follow drags.
    DragAndDropItem::OnItemDragStartEvent.subscribe(
        *this, [this](DragAndDropItem& item) { OnAnyItemDragStart(item); });
    DragAndDropItem::OnItemDragEndEvent.subscribe(
        *this, [this](DragAndDropItem& item) { OnAnyItemDragEnd(item); });
    UpdateMyItem();
    UpdateBackgroundState();
}

void DragAndDropCell::onDisable() {
    DragAndDropItem::OnItemDragStartEvent.unsubscribe(*this);
    DragAndDropItem::OnItemDragEndEvent.unsubscribe(*this);
}

void DragAndDropCell::OnAnyItemDragStart(DragAndDropItem& item) {
    UpdateMyItem();
    setItemTakesHits(false);
    // onBeginDrag makes the icon before it raises this event, so the icon can already be hidden
    // here.
    if (myDadItem == &item && cellType == CellType::DropOnly && DragAndDropItem::icon) {
        // A drop acts only while the icon is visible, so this drag will change nothing.
        DragAndDropItem::icon->setActive(false);
    }
}

void DragAndDropCell::OnAnyItemDragEnd(DragAndDropItem&) {
    UpdateMyItem();
    setItemTakesHits(true);
    UpdateBackgroundState();
}

void DragAndDropCell::onDrop(platform::PointerData& event) {
    platform::Element* icon = DragAndDropItem::icon.get();
    // dragPointer keeps its value after a drag ends, so it is the icon test that rejects a drop
    // when no drag runs.
    if (icon == nullptr || event.pointerId != DragAndDropItem::dragPointer) {
        return;
    }
    // Local weak handles, because listeners called during the drop may destroy the item or its
    // source cell.
    const platform::Handle<DragAndDropItem> item = DragAndDropItem::draggedItem;
    const platform::Handle<DragAndDropCell> source = DragAndDropItem::sourceCell;
    if (icon->activeSelf() && item && source.get() != this) {
        switch (cellType) {
            case CellType::Swap:
                dropOnSwap(*item, source.get());
                break;
            case CellType::DropOnly:
                if (requestDrop(*item, source.get(), this)) {
                    // The item may have gone during the request; PlaceItem accepts null and then
                    // keeps the cell's present item.
                    PlaceItem(item.get());
                }
                break;
            case CellType::DragOnly:
                break;
        }
    }
    // This also runs after a refusal: an item from outside any cell that is released on a DragOnly
    // cell is destroyed.
    if (item && cellOf(*item) == nullptr) {
        item->element().destroy();
    }
    UpdateMyItem();
    UpdateBackgroundState();
    if (DragAndDropCell* from = source.get()) {
        from->UpdateMyItem();
        from->UpdateBackgroundState();
    }
}

// An item that stands in no cell has no source to swap with; it is placed as one that comes
// from a cell that is not Swap. An item from an unlimited source is a copy, so it replaces this
// cell's item instead of trading places with the original, which stays in its source.
void DragAndDropCell::dropOnSwap(DragAndDropItem& item, DragAndDropCell* source) {
    const platform::Handle<DragAndDropItem> dropped(&item);
    const platform::Handle<DragAndDropCell> from(source);
    UpdateMyItem();
    // Listeners run inside this call, so from here on use the handles, not the item reference or
    // the source pointer.
    const bool permitted = requestDrop(item, source, this);
    if (!permitted || !dropped) {
        return;
    }
    if (!from || from->cellType != CellType::Swap || from->unlimitedSource || !myDadItem) {
        PlaceItem(dropped.get());
        return;
    }
    // The second request has the roles reversed: with p dragged from X to Y, which holds q,
    // listeners are first asked about p going to Y, then about q going to X. If they refuse the
    // second, p is still placed and q is destroyed instead of swapped.
    if (requestDrop(*myDadItem, this, from.get()) && dropped && from) {
        SwapItems(from.get(), this);
    } else {
        PlaceItem(dropped.get());
    }
}

bool DragAndDropCell::requestDrop(DragAndDropItem& item, DragAndDropCell* source,
                                  DragAndDropCell* destination) {
    DropEventDescriptor desc;
    desc.triggerType = TriggerType::DropRequest;
    desc.sourceCell = source;
    desc.destinationCell = destination;
    desc.item = &item;
    // Permission starts as true, so a drop nobody listens to is allowed. A listener refuses by
    // clearing it in the record, which is passed by reference.
    desc.permission = true;
    notify(desc);
    const bool permitted = desc.permission;
    // Started for refused drops as well, so every request can be followed by an end message
    // carrying the answer.
    startStep(announceDropEnd(desc));
    return permitted;
}

// Takes the record by value because the coroutine outlives requestDrop's local. It waits frame by
// frame until draggedItem clears, which resetDragState does after the cells have handled the end
// of the drag.
platform::Step DragAndDropCell::announceDropEnd(DropEventDescriptor desc) {
    while (DragAndDropItem::draggedItem) {
        co_await platform::endOfFrame();
    }
    desc.triggerType = TriggerType::DropEventEnd;
    notify(desc);
}

void DragAndDropCell::notify(DropEventDescriptor& desc) {
    platform::sendMessageUpwards(element(), kDragAndDropEventMessage, desc);
}

void DragAndDropCell::PlaceItem(DragAndDropItem* item) {
    if (item != nullptr) {
        // DestroyItem runs listeners and destroys the cell's present item, which could be this
        // very one, so the handle is tested again before use.
        const platform::Handle<DragAndDropItem> placed(item);
        DestroyItem();
        myDadItem.reset();
        if (placed) {
            putHere(*placed);
        }
    }
    UpdateBackgroundState();
}

void DragAndDropCell::putHere(DragAndDropItem& item) {
    DragAndDropItem* placed = &item;
    const DragAndDropCell* from = cellOf(item);
    // Dragging from an unlimited source leaves the original where it is and fills this cell with a
    // clone under the same name.
    if (from != nullptr && from->unlimitedSource) {
        std::unique_ptr<platform::Element> copy = item.element().clone();
        copy->setName(item.element().name());
        platform::Element* added = element().appendChild(std::move(copy));
        placed = added ? added->get<DragAndDropItem>() : nullptr;
        if (placed == nullptr) {
            return;
        }
    }
    moveInto(*placed, *this);
    myDadItem = placed;
}

void DragAndDropCell::SwapItems(DragAndDropCell* firstCell, DragAndDropCell* secondCell) {
    if (firstCell == nullptr || secondCell == nullptr) {
        return;
    }
    // Relies on both caches being current: dropOnSwap refreshes the target, and the start of the
    // drag refreshes an enabled source. If one cell is empty, the swap becomes a one-way move.
    const platform::Handle<DragAndDropItem> firstItem = firstCell->myDadItem;
    const platform::Handle<DragAndDropItem> secondItem = secondCell->myDadItem;
    if (firstItem) {
        moveInto(*firstItem, *secondCell);
    }
    if (secondItem) {
        moveInto(*secondItem, *firstCell);
    }
    for (DragAndDropCell* cell : {firstCell, secondCell}) {
        cell->UpdateMyItem();
        cell->UpdateBackgroundState();
    }
}

void DragAndDropCell::DestroyItem() {
    UpdateMyItem();
    if (myDadItem) {
        DropEventDescriptor desc;
        desc.triggerType = TriggerType::ItemWillBeDestroyed;
        desc.sourceCell = this;
        desc.destinationCell = this;
        desc.item = myDadItem;
        // Sent before the destruction, so that listeners can still read the item or move it away.
        notify(desc);
        // A listener may have taken the item elsewhere meanwhile; then it is not ours to destroy.
        if (myDadItem && cellOf(*myDadItem) == this) {
            myDadItem->element().destroy();
        }
    }
    // Cleared by hand, not searched for again, so the background turns to the empty colour at
    // once.
    myDadItem.reset();
    UpdateBackgroundState();
}

// Unlike a drop, this asks no permission. The record names myDadItem, not newItem, because an item
// from an unlimited source is placed as a copy.
void DragAndDropCell::AddItem(DragAndDropItem* newItem) {
    if (newItem == nullptr) {
        return;
    }
    PlaceItem(newItem);
    DropEventDescriptor desc;
    desc.triggerType = TriggerType::ItemAdded;
    desc.sourceCell = this;
    desc.destinationCell = this;
    desc.item = myDadItem;
    notify(desc);
}

void DragAndDropCell::RemoveItem() {
    DestroyItem();
}

// Returns what the last refresh found; an item moved in or out of the element since then is not
// noticed.
DragAndDropItem* DragAndDropCell::GetItem() const {
    return myDadItem.get();
}

void DragAndDropCell::UpdateMyItem() {
    myDadItem = element().getInChildren<DragAndDropItem>();
}

void DragAndDropCell::UpdateBackgroundState() {
    if (auto* image = element().get<platform::Image>()) {
        image->setColor(myDadItem ? full : empty);
    }
}

// Acts on the cached item, so both drag handlers call UpdateMyItem first.
void DragAndDropCell::setItemTakesHits(bool takes) const {
    if (const DragAndDropItem* item = myDadItem.get()) {
        item->setTakesHits(takes);
    }
}

}  // namespace exam
