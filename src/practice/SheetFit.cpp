#include "practice/SheetFit.h"

#include <algorithm>
#include <cmath>

#include "ads/AdControl.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Element.h"
#include "platform/ui/LayoutPass.h"

namespace exam {

namespace {
constexpr int kMaxPasses = 4;
}

void SheetFit::describe(platform::Describer<SheetFit>& d) {
    d.field("Content", &SheetFit::Content)
        .length("reserve", &SheetFit::reserve)
        .length("margin", &SheetFit::margin);
}

float SheetFit::bannerHeight() const {
    const float perUnit = element().pixelsPerUnit();
    const float banner =
        AdControl::control ? static_cast<float>(AdControl::control->bannerHeight()) : 0.0f;
    return perUnit > 0.0f ? banner / perUnit : 0.0f;
}

float SheetFit::wantedHeight() const {
    const platform::Element& card = element();
    const float perUnit = card.pixelsPerUnit();
    const float content = Content && perUnit > 0.0f ? Content->screenRect().h / perUnit : 0.0f;
    const float room = card.canvasInOwnUnits().h - bannerHeight() - 2.0f * margin;
    return std::max(0.0f, std::min(content + reserve, room));
}

// The content's height comes from the layout pass, so a change is laid out at once and the card
// never shows for a frame at its old height. The content's height does not depend on the
// card's, but a just shown content settles its nested fitted heights over a few passes.
void SheetFit::update(float) {
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const float wanted = wantedHeight();
        const float centre = bannerHeight() / 2.0f;  // in the middle of the room above the banner
        platform::RectTransform& t = element().editTransform();
        if (std::fabs(t.sizeDelta.y - wanted) < 0.5f &&
            std::fabs(t.anchoredPosition.y - centre) < 0.5f) {
            return;
        }
        t.sizeDelta.y = wanted;
        t.anchoredPosition.y = centre;
        platform::LayoutPass::run(runtime().scene());
    }
}

}  // namespace exam
