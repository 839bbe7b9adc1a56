#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "attempt/AttemptState.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Handle.h"

namespace platform {
class Image;
class Label;
}  // namespace platform

namespace exam {

// Where the current key differs from the one a page's attempt was made with, or the page now
// shows another question than its saved answer was given on, the page shows Panel (a notice
// saying which, its lines wrapped within the screen and the strip as high as they need); its
// review row shows its child "KeyChanged" (GameControl binds it).
class KeyChangeNotice : public platform::BehaviourOf<KeyChangeNotice> {
public:
    static constexpr const char* kTypeName = "KeyChangeNotice";
    static void describe(platform::Describer<KeyChangeNotice>& d);

    platform::Handle<platform::Element> Panel;

    void update(float) override;

    // The notice for a page (from 0) of the attempt under the current key; empty for none.
    static std::string noticeFor(const AttemptState& attempt, const std::vector<std::string>& key,
                                 std::size_t page);

private:
    void makeRoom(bool shown);
    void fitToText(platform::Label& label);
    void keepTextOffTheEdges();
    void show(bool visible);

    float room_ = 0.0f;     // how far the page's content was moved down for the notice
    float lowest_ = -1.0f;  // the strip's height as the screen drew it: a one-line notice's
    platform::Image* backdrop_ = nullptr;  // the panel's background, moved onto the strip
};

}  // namespace exam
