#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Handle.h"

namespace platform {
class Label;
}

namespace exam {

// Shows the result by domain of the running attempt once it is evaluated, weakest domain
// first and the pages outside every domain last, on its Panel; hidden while the attempt is not
// evaluated or the exam has no domains, when ReviewTitle is set while the review list is not
// shown, and when Sheet is set while Sheet shows (the result sheet holds the same rows, so the
// list's line would only repeat them underneath).
class DomainResultView : public platform::BehaviourOf<DomainResultView> {
public:
    static constexpr const char* kTypeName = "DomainResultView";
    static void describe(platform::Describer<DomainResultView>& d);

    platform::Handle<platform::Element> Panel;
    platform::Handle<platform::Label> Text;
    platform::Handle<platform::Element> ReviewTitle;
    platform::Handle<platform::Element> Sheet;
    // Text before the rows, and what stands between two rows. evenHeading stands instead of
    // heading when no domain is weakest (all did equally well); empty: heading.
    std::string heading;
    std::string evenHeading;
    std::string separator = "\n";
    // While the panel shows, the top of Below moves down by belowShift, so that the panel
    // covers none of it.
    platform::Handle<platform::Element> Below;
    float belowShift = 0.0f;

    void update(float) override;

private:
    void shiftBelow(bool visible);

    bool filled_ = false;
    bool shifted_ = false;
    bool any_ = false;
};

}  // namespace exam
