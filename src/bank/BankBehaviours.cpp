/*
 * Registers the behaviour types of the bank in one chained call, which works because add() returns
 * something add() accepts again.
 */
#include "bank/BankBehaviours.h"

#include "bank/DragAndDropCell.h"
#include "bank/DragAndDropItem.h"
#include "bank/DummyControlUnit.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"

namespace exam {

void registerBankBehaviours(platform::BehaviourRegistry& registry) {
    registry.add<DragAndDropCell>().add<DragAndDropItem>().add<DummyControlUnit>();
}

}  // namespace exam
