#pragma once

#include "drag/DropEventDescriptor.h"
#include "platform/runtime/Behaviour.h"

namespace exam {

class DragAndDropItem;

// A listener that may stand above drag cells: logs each cell event and never denies a drop.
class DummyControlUnit : public platform::BehaviourOf<DummyControlUnit> {
public:
    static constexpr const char* kTypeName = "DummyControlUnit";

    static void describe(platform::Describer<DummyControlUnit>& d);

    void OnSimpleDragAndDropEvent(DropEventDescriptor& desc);
    void AddItemInFreeCell(DragAndDropItem& item);
    void RemoveFirstItem();
};

}  // namespace exam
