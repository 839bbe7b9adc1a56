#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Handle.h"

namespace exam {

// Where the current key differs from the one a page's attempt was made with, the page shows
// Panel (a one-line notice); its review row shows its child "KeyChanged" (GameControl binds it).
class KeyChangeNotice : public platform::BehaviourOf<KeyChangeNotice> {
public:
    static constexpr const char* kTypeName = "KeyChangeNotice";
    static void describe(platform::Describer<KeyChangeNotice>& d);

    platform::Handle<platform::Element> Panel;

    void update(float) override;

private:
    void makeRoom(bool shown);

    float room_ = 0.0f;  // how far the page's content was moved down for the notice
};

}  // namespace exam
