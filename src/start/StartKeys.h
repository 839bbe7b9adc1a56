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
    // How many Backs in a row keep the user in the app: on the practice screen as PracticeKeys
    // counts them; on the start screen one for each thing open, one for a list, two while an
    // attempt loads (the practice screen's); -1 between screens. A page keeps as many history
    // entries for the browser's Back.
    static int backsInApp(platform::Runtime& runtime);
    // Whether Back keeps the user in the app: anything but the choice with nothing open.
    static bool backStaysInApp(platform::Runtime& runtime) { return backsInApp(runtime) != 0; }

    void update(float) override;
};

}  // namespace exam
