#pragma once

namespace platform {
class BehaviourRegistry;
}

namespace exam {

// Every behaviour type that the app's layout files can name, subsystem by subsystem; the app
// and the test harness register the same set.
void registerAppBehaviours(platform::BehaviourRegistry& registry);

}  // namespace exam
