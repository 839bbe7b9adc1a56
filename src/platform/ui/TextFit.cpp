#include "platform/ui/TextFit.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Element.h"
#include "platform/ui/Label.h"
#include "platform/ui/Scene.h"

namespace platform {

bool TextFit::fitHeight(Element& strip, Label& label, float minHeight, float margin) {
    Scene* scene = strip.scene();
    if (scene == nullptr || scene->text() == nullptr || !(scene->canvasScale() > 0.0f)) {
        return false;
    }
    if (!label.wraps()) {
        label.setWraps(true);
    }
    const Element& holder = label.element();
    // The label's box as the strip's current height gives it: what is not the label's is room
    // the strip keeps around it (a card's padding), whatever the strip's height.
    const Rect own = strip.rect();
    const Rect box = &holder == &strip ? own : holder.rect();
    const float room = std::max(0.0f, own.h - box.h);
    // At the scale the layout pass lays the label out with (its own units, sp in a dp layout).
    const float lines = label.preferredHeight(*scene->text(), holder.pixelsPerUnit(), box.w,
                                              holder.countsInDp() ? Scene::spScale() : 1.0f);
    const float wanted = std::max(minHeight, std::ceil(lines + room + 2.0f * margin));
    if (std::abs(wanted - own.h) < 0.5f) {
        return false;
    }
    strip.setSize({own.w, wanted});
    return true;
}

}  // namespace platform
