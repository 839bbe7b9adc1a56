/*
 * Logs the cell events that reach the element and offers two operations on the cells below it:
 * putting a copy of an item into the first empty cell, and emptying the first filled one. Both
 * walk the element tree through one helper, which stops as soon as its callback returns true. The
 * event record is only read here, so its permission stays as it was.
 */
#include "drag/DummyControlUnit.h"

#include <string>

#include "drag/DragAndDropCell.h"
#include "drag/DragAndDropItem.h"
#include "platform/io/Log.h"

namespace exam {
namespace {

template <class T>
std::string nameOf(const platform::Handle<T>& handle) {
    // A handle whose target is gone gives an empty name, so a late event is still logged, with a
    // gap in the text.
    return handle ? handle->element().name() : std::string();
}

std::string describeEvent(const DropEventDescriptor& desc) {
    const std::string item = nameOf(desc.item);
    const std::string source = nameOf(desc.sourceCell);
    const std::string destination = nameOf(desc.destinationCell);
    switch (desc.triggerType) {
        case TriggerType::DropRequest:
            return "Request " + item + " from " + source + " to " + destination;
        case TriggerType::DropEventEnd:
            return (desc.permission ? "Successful drop " : "Denied drop ") + item + " from " +
                   source + " to " + destination;
        case TriggerType::ItemAdded:
            return "Item " + item + " added into " + destination;
        case TriggerType::ItemWillBeDestroyed:
            return "Item " + item + " will be destroyed from " + source;
    }
    return "Unknown drag and drop event";
}

// The cells below the element, in tree order, active ones only.
template <class F>
bool forEachCell(platform::Element& e, F&& f) {
    // An inactive element ends the walk for its whole branch, and nothing below it is visited.
    if (!e.activeInHierarchy()) {
        return false;
    }
    // The element itself is tried before its children, so a cell on the starting element comes
    // first.
    if (auto* cell = e.get<DragAndDropCell>(); cell && f(*cell)) {
        return true;
    }
    for (const auto& child : e.children()) {
        if (forEachCell(*child, f)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void DummyControlUnit::describe(platform::Describer<DummyControlUnit>& d) {
    d.operation("RemoveFirstItem", &DummyControlUnit::RemoveFirstItem)
        .message(kDragAndDropEventMessage, &DummyControlUnit::OnSimpleDragAndDropEvent)
        .message("AddItemInFreeCell", &DummyControlUnit::AddItemInFreeCell);
}

void DummyControlUnit::OnSimpleDragAndDropEvent(DropEventDescriptor& desc) {
    platform::Log::info(describeEvent(desc));
}

void DummyControlUnit::AddItemInFreeCell(DragAndDropItem& item) {
    forEachCell(element(), [&](DragAndDropCell& cell) {
        cell.UpdateMyItem();
        if (cell.GetItem() != nullptr) {
            return false;
        }
        // The copy waits here, outside the free cell, which would otherwise count it as its
        // current item and destroy it on placing.
        platform::Element* added = element().appendChild(item.element().clone());
        // If no child was appended, the cell is handed null and the walk still ends; no second
        // cell is tried.
        cell.AddItem(added ? added->get<DragAndDropItem>() : nullptr);
        return true;
    });
}

void DummyControlUnit::RemoveFirstItem() {
    forEachCell(element(), [](DragAndDropCell& cell) {
        cell.UpdateMyItem();
        if (cell.GetItem() == nullptr) {
            return false;
        }
        cell.RemoveItem();
        return true;
    });
}

}  // namespace exam
