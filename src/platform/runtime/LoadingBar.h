#pragma once

#include <memory>
#include <string>

#include "platform/runtime/ScreenLoad.h"
#include "platform/runtime/Step.h"
#include "platform/ui/Element.h"
#include "platform/ui/Handle.h"

namespace platform {

class Runtime;

// A screen loaded in the background behind a loading bar: the bar shows while the screen loads,
// its fill grows across its track (the fill's parent element) with the load's progress and
// keeps its height, and a load that fails is logged and hides the bar again. A load that
// succeeds replaces the screen, bar and all. The owner shows the bar, starts the step and calls
// follow once a frame while the load is pending.
class LoadingBar {
public:
    // The deferred step of one load of `screen`: `pending` holds the load while it runs (the
    // owner's member; the step dies with its owner). `failure` leads the log line of a load
    // that fails.
    static Step load(Runtime& runtime, std::string screen,
                     std::shared_ptr<const ScreenLoad>& pending, Handle<Element> bar,
                     std::string failure);
    // The fill as wide as the load's progress across its track; the track's own width, so that
    // the bar ends where its track does on every screen width. A fill without a track stays.
    static void follow(const ScreenLoad& load, Element& fill);
};

}  // namespace platform
