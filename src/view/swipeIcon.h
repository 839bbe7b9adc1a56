#pragma once

#include <string>

#include "platform/runtime/Behaviour.h"

namespace exam {

// The swipe icon: switches page swiping on and off and shows which it is. Until the first
// press the icon keeps the picture its layout gives it.
class swipeIcon : public platform::BehaviourOf<swipeIcon> {
public:
    static constexpr const char* kTypeName = "swipeIcon";
    static void describe(platform::Describer<swipeIcon>& d);

    std::string swipeDisable;  // picture while swiping is off
    std::string swipeEnable;   // picture while swiping is on

    void clickSwipeIcon();
};

}  // namespace exam
