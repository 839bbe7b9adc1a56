#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/ui/Handle.h"

namespace exam {

// Makes its element (a dialog's card) as high as what it holds, Content (the content of the
// card's scroll view) and reserve (the buttons fixed below it), but no higher than the screen
// above the advert banner less margin above and below: a taller content scrolls inside the card
// instead of reaching past the screen. It follows the content's height and the screen's on every
// frame.
class SheetFit : public platform::BehaviourOf<SheetFit> {
public:
    static constexpr const char* kTypeName = "SheetFit";
    static void describe(platform::Describer<SheetFit>& d);

    platform::Handle<platform::Element> Content;
    float reserve = 0.0f;
    float margin = 0.0f;

    void update(float) override;

private:
    // The card's height wanted by the last layout pass, in the card's own units.
    float wantedHeight() const;
    float bannerHeight() const;  // in the card's own units
};

}  // namespace exam
