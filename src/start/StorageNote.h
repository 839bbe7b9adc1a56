#pragma once

#include <optional>

#include "platform/runtime/Behaviour.h"

namespace exam {

// A line of the settings panel that says whether the platform keeps the attempts for good; it
// hides itself where the platform has nothing to say (the desktop's own folder).
class StorageNote : public platform::BehaviourOf<StorageNote> {
public:
    static constexpr const char* kTypeName = "StorageNote";
    static void describe(platform::Describer<StorageNote>& d);

    static const char* text(std::optional<bool> persisted);

    void awake() override;
    void update(float) override;

private:
    std::optional<std::optional<bool>> shown_;
};

}  // namespace exam
