#pragma once

#include "app/AppBehaviours.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/BehaviourRegistry.h"

namespace testing_support {

// Every behaviour the desktop app registers, for tests that load layouts as the tools do.
inline const platform::BehaviourRegistry& appRegistry() {
    static const platform::BehaviourRegistry registry = [] {
        platform::BehaviourRegistry r;
        exam::registerAppBehaviours(r);
        return r;
    }();
    return registry;
}

}  // namespace testing_support
