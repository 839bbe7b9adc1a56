#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Handle.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

namespace exam {

// The Light / Dark / System row of a settings panel: three toggles of one group. Choosing one
// shows the theme at once and keeps the choice in the data folder's preferences; when that
// fails, the message label (when the panel has one) says the choice lasts only this run.
class ThemeChoice : public platform::BehaviourOf<ThemeChoice> {
public:
    static constexpr const char* kTypeName = "ThemeChoice";
    static void describe(platform::Describer<ThemeChoice>& d);

    platform::Handle<platform::Toggle> light;
    platform::Handle<platform::Toggle> dark;
    platform::Handle<platform::Toggle> system;
    platform::Handle<platform::Label> message;

    void onEnable() override;  // the toggles show the choice in force
    void chosen();             // bound to the toggles' onValueChanged

private:
    void show();
    void tell(const std::string& text);
};

}  // namespace exam
