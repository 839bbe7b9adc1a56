/*
 * Adds the start screen's behaviour types to the registry it is handed, one add for each type; a
 * type missing from the list is not registered by this call. The first four are merely chained.
 */
#include "start/StartBehaviours.h"

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"
#include "start/BackupRow.h"
#include "start/Msg_ExamStart.h"
#include "start/ScoreChart.h"
#include "start/SettingsPopup.h"
#include "start/StartControl.h"
#include "start/StartKeys.h"
#include "start/StorageNote.h"
#include "start/startExam.h"

namespace exam {

void registerStartBehaviours(platform::BehaviourRegistry& registry) {
    registry.add<StartControl>().add<startExam>().add<SettingsPopup>().add<Msg_ExamStart>();
    registry.add<StartKeys>();
    registry.add<ScoreChart>();
    registry.add<BackupRow>();
    registry.add<StorageNote>();
}

}  // namespace exam
