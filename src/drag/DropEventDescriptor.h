#pragma once

#include "platform/ui/Handle.h"

namespace exam {

class DragAndDropCell;
class DragAndDropItem;

enum class TriggerType {
    DropRequest = 0,
    DropEventEnd = 1,
    ItemAdded = 2,
    ItemWillBeDestroyed = 3
};

// The record of one cell event. Listeners get it by reference and deny a drop request by
// setting permission to false. The record may be sent again on a later frame, so it refers to
// cells and items by weak handles.
struct DropEventDescriptor {
    TriggerType triggerType = TriggerType::DropRequest;
    platform::Handle<DragAndDropCell> sourceCell;
    platform::Handle<DragAndDropCell> destinationCell;
    platform::Handle<DragAndDropItem> item;
    bool permission = true;
};

// The message that cells send to the behaviours of their element and its ancestors.
inline constexpr const char* kDragAndDropEventMessage = "OnSimpleDragAndDropEvent";

}  // namespace exam
