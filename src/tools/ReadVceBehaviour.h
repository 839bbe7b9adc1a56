#pragma once

#include "platform/runtime/Behaviour.h"

namespace exam {

// The VCE dump as a behaviour: when its element starts it logs "Velkor.vce" of the data
// directory as 32-bit integers (see readVCE).
class ReadVceBehaviour : public platform::BehaviourOf<ReadVceBehaviour> {
public:
    static constexpr const char* kTypeName = "readVCE";
    static void describe(platform::Describer<ReadVceBehaviour>&) {}

    void start() override;
};

}  // namespace exam
