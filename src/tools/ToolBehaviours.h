#pragma once

namespace platform {
class BehaviourRegistry;
}

namespace exam {

// The author tools that layout files can name; no screen of the app carries them.
void registerToolBehaviours(platform::BehaviourRegistry& registry);

}  // namespace exam
