#pragma once

#include "platform/runtime/Behaviour.h"

namespace exam {

// On an inline question or answer image: a tap opens it enlarged over the page.
class ClickImage : public platform::BehaviourOf<ClickImage> {
public:
    static constexpr const char* kTypeName = "ClickImage";
    static void describe(platform::Describer<ClickImage>& d);

    void EnlargeImage();
};

}  // namespace exam
