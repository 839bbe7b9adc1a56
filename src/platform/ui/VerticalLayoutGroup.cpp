/*
 * Stores the layout settings and marks the layout dirty after each change, even if the value is
 * the same; no setter places the children itself.
 */
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {

void VerticalLayoutGroup::setSpacing(float spacing) {
    spacing_ = spacing;
    markLayoutDirty();
}

void VerticalLayoutGroup::setPadding(Padding padding) {
    padding_ = padding;
    markLayoutDirty();
}

void VerticalLayoutGroup::setChildAlignment(HAlign h, VAlign v) {
    childH_ = h;
    childV_ = v;
    markLayoutDirty();
}

void VerticalLayoutGroup::setControlChildSize(bool width, bool height) {
    controlWidth_ = width;
    controlHeight_ = height;
    markLayoutDirty();
}

}  // namespace platform
