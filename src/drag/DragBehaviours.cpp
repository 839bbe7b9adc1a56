/*
 * Adds the drag cell, the drag item and the control unit to the registry it is given, in one
 * chained call.
 */
#include "drag/DragBehaviours.h"

#include "drag/DragAndDropCell.h"
#include "drag/DragAndDropItem.h"
#include "drag/DummyControlUnit.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"

namespace exam {

void registerDragBehaviours(platform::BehaviourRegistry& registry) {
    registry.add<DragAndDropCell>().add<DragAndDropItem>().add<DummyControlUnit>();
}

}  // namespace exam
