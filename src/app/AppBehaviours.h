#pragma once

namespace platform {
class BehaviourRegistry;
}

namespace exam {

// Every behaviour type that the desktop app's layout files can name: the screens' and the
// author tools'. The app and the test harness register the same set.
void registerAppBehaviours(platform::BehaviourRegistry& registry);

}  // namespace exam
