#pragma once

namespace platform {
class BehaviourRegistry;
}

namespace exam {

// The behaviour types of this subsystem that layout files can name.
void registerBankBehaviours(platform::BehaviourRegistry& registry);

}  // namespace exam
