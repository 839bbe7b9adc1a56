/*
 * Fills a single registry by handing it to each subsystem's own registration function in turn. A
 * behaviour added within a subsystem needs no change here, while a new subsystem needs both its
 * include and its call.
 */
#include "app/AppBehaviours.h"

#include "ads/AdsBehaviours.h"
#include "practice/PracticeBehaviours.h"
#include "drag/DragBehaviours.h"
#include "config/ConfigBehaviours.h"
#include "platform/runtime/Behaviour.h"  // the registry header needs the complete type
#include "platform/runtime/BehaviourRegistry.h"
#include "start/StartBehaviours.h"
#include "tools/ToolBehaviours.h"
#include "view/ViewBehaviours.h"

namespace exam {

void registerAppBehaviours(platform::BehaviourRegistry& registry) {
    registerConfigBehaviours(registry);
    registerDragBehaviours(registry);
    registerPracticeBehaviours(registry);
    registerStartBehaviours(registry);
    registerViewBehaviours(registry);
    registerAdsBehaviours(registry);
    registerToolBehaviours(registry);
}

}  // namespace exam
