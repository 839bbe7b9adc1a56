#pragma once

#include "platform/runtime/Behaviour.h"

namespace exam {

// Saves the screen as last drawn to "FeatureImage.png" in the data directory whenever the C key
// goes down; each press replaces the previous picture.
class CaptureScreen : public platform::BehaviourOf<CaptureScreen> {
public:
    static constexpr const char* kTypeName = "CaptureScreen";
    static constexpr const char* kFileName = "FeatureImage.png";
    static void describe(platform::Describer<CaptureScreen>&) {}

    void update(float) override;
};

}  // namespace exam
