#pragma once

#include <optional>

#include "platform/runtime/Behaviour.h"

namespace platform {
class Runtime;
}

namespace exam {

class GameControl;

// The practice screen's keys. Back (Android's Back key, Escape) closes the top-most thing
// open (advert, enlarged picture, settings, result message, review list) or else leaves the
// attempt as the top bar's back arrow does; on the time-up message it leaves as its "Later"
// button does, since the message opens again while the time is up. The other keys act only when the
// question page itself is on top: Left/Right and PageUp/PageDown turn pages, Home/End go to
// the first/last page, M marks, R opens the review list, Space or Return shows the answer.
class PracticeKeys : public platform::BehaviourOf<PracticeKeys> {
public:
    static constexpr const char* kTypeName = "PracticeKeys";
    static void describe(platform::Describer<PracticeKeys>&) {}

    // How many Backs in a row keep the user in the app, as Back takes them: one for each thing
    // open above the page, then the page to the start screen's list, then the list to its
    // choice (the time-up message leaves for the list at once). None without a practice screen,
    // so that the start screen counts its own without knowing this screen's controller.
    static std::optional<int> backsInApp(platform::Runtime& runtime);

    void update(float) override;

private:
    void back(GameControl& game);
    bool pageOnTop(const GameControl& game) const;
    void pageKeys(GameControl& game);
};

}  // namespace exam
