#pragma once

namespace platform {
class BehaviourRegistry;
}

namespace exam {

// The behaviour types the app's screens name, subsystem by subsystem: what both targets run.
void registerScreenBehaviours(platform::BehaviourRegistry& registry);

}  // namespace exam
