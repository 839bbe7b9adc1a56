/*
 * Keeps three toggles in step with the runtime's theme and carries a user's pick back to it.
 * Enabling the panel sets the toggles from the runtime; a toggle change runs the other way, first
 * to the runtime, then to the preferences file, with the outcome shown in the message label.
 */
#include "config/ThemeChoice.h"

#include <array>
#include <utility>

#include "config/Preferences.h"
#include "config/SaveFailureText.h"
#include "platform/io/DataDirectory.h"
#include "platform/runtime/Runtime.h"

namespace exam {

using Choice = platform::Runtime::ThemeChoice;

void ThemeChoice::describe(platform::Describer<ThemeChoice>& d) {
    d.field("light", &ThemeChoice::light)
        .field("dark", &ThemeChoice::dark)
        .field("system", &ThemeChoice::system)
        .field("message", &ThemeChoice::message)
        .operation("chosen", &ThemeChoice::chosen);
}

void ThemeChoice::onEnable() {
    show();
}

void ThemeChoice::tell(const std::string& text) {
    if (platform::Label* label = message.get()) {
        label->setText(text);
        label->element().setActive(!text.empty());
    }
}

void ThemeChoice::show() {
    const Choice current = runtime().themeChoice();
    for (const auto& [toggle, choice] :
         {std::pair{light.get(), Choice::Light}, std::pair{dark.get(), Choice::Dark},
          std::pair{system.get(), Choice::System}}) {
        if (toggle != nullptr) {
            // A notifying setter would call chosen() halfway through this loop, while the toggles
            // still disagree.
            toggle->setIsOnWithoutNotify(choice == current);
        }
    }
}

void ThemeChoice::chosen() {
    // A group's switch turns one toggle on and another off, each telling: act once one is on.
    int on = 0;
    Choice picked = Choice::Light;
    for (const auto& [toggle, choice] :
         {std::pair{light.get(), Choice::Light}, std::pair{dark.get(), Choice::Dark},
          std::pair{system.get(), Choice::System}}) {
        if (toggle != nullptr && toggle->isOn()) {
            ++on;
            picked = choice;
        }
    }
    // Going from Light to Dark may report with both on (2) or neither (0); the report that finds
    // one on acts. A further report finds the theme already set and writes nothing.
    if (on != 1 || picked == runtime().themeChoice()) {
        return;
    }
    runtime().setThemeChoice(picked);
    if (auto* data = runtime().service<platform::DataDirectory>()) {
        const platform::Status kept = Preferences::setTheme(*data, picked);  // logged on failure
        // Success passes an empty text, which hides the label and any earlier failure.
        tell(kept ? "" : "Not kept for the next start: " + SaveFailureText::reason(kept.code()));
    }
}

}  // namespace exam
