#pragma once

#include "platform/runtime/Behaviour.h"

namespace platform {
class Runtime;
}

namespace exam {

// The start screen's Back key (Android's Back key, Escape): closes an open advert or the
// delete dialog, else goes from a list of attempts to the mode choice, else quits the app the
// normal way.
class StartKeys : public platform::BehaviourOf<StartKeys> {
public:
    static constexpr const char* kTypeName = "StartKeys";
    static void describe(platform::Describer<StartKeys>&) {}

    // What Back does on the start screen as it stands; None when no start screen runs.
    enum class Back { None, CloseAdvert, CloseSettings, CloseDeleteDialog, Wait, ToChoice, Quit };
    static Back backAction(platform::Runtime& runtime);
    // Whether Back keeps the user in the app: anywhere on the practice screen (it leads to the
    // start screen at worst), on the start screen unless it would quit, and between screens. A
    // page keeps a history entry for Back while this holds.
    static bool backStaysInApp(platform::Runtime& runtime);

    void update(float) override;
};

}  // namespace exam
