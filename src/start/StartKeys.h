#pragma once

#include "platform/runtime/Behaviour.h"

namespace exam {

// The start screen's Back key (Android's Back key, Escape): closes an open advert or the
// delete dialog, else goes from a list of attempts to the mode choice, else quits the app the
// normal way.
class StartKeys : public platform::BehaviourOf<StartKeys> {
public:
    static constexpr const char* kTypeName = "StartKeys";
    static void describe(platform::Describer<StartKeys>&) {}

    void update(float) override;
};

}  // namespace exam
