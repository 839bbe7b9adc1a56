/*
 * Gathers the screens' behaviour types into one registry by calling each subsystem's own register
 * function in turn. The registry belongs to the caller; a subsystem left out here would leave its
 * types unregistered by this call.
 */
#include "app/ScreenBehaviours.h"

#include "ads/AdsBehaviours.h"
#include "config/ConfigBehaviours.h"
#include "drag/DragBehaviours.h"
#include "platform/runtime/Behaviour.h"  // the registry header needs the complete type
#include "platform/runtime/BehaviourRegistry.h"
#include "practice/PracticeBehaviours.h"
#include "start/StartBehaviours.h"
#include "view/ViewBehaviours.h"

namespace exam {

void registerScreenBehaviours(platform::BehaviourRegistry& registry) {
    registerConfigBehaviours(registry);
    registerDragBehaviours(registry);
    registerPracticeBehaviours(registry);
    registerStartBehaviours(registry);
    registerViewBehaviours(registry);
    registerAdsBehaviours(registry);
}

}  // namespace exam
