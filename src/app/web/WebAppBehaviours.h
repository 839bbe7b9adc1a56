#pragma once

namespace platform {
class BehaviourRegistry;
}

namespace exam {

// The behaviour types the app's screens name (the desktop set less the author tools').
void registerWebAppBehaviours(platform::BehaviourRegistry& registry);

}  // namespace exam
