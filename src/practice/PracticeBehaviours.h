#pragma once

namespace platform {
class BehaviourRegistry;
}

namespace exam {

// The behaviour types of this subsystem that layout files can name.
void registerPracticeBehaviours(platform::BehaviourRegistry& registry);

}  // namespace exam
