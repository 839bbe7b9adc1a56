/*
 * Lets a layout file set the group's fields and stores new values. Each setter marks the layout
 * dirty after storing, and the described fields go through those same setters, so a value from a
 * file acts like one set from code.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/ui/ComponentType.h"

namespace platform {

void VerticalLayoutGroup::describe(ComponentDescriber<VerticalLayoutGroup>& d) {
    using Group = VerticalLayoutGroup;
    // Alignment and child control are set in pairs, so a field naming one half reads the other
    // back from the group: valign alone keeps the current horizontal alignment.
    d.length("spacing", &Group::setSpacing)
        .length("padding", &Group::setPadding)
        .choice(
            "align", [](Group& g, HAlign h) { g.setChildAlignment(h, g.childVAlign()); },
            kHAlignNames)
        .choice(
            "valign", [](Group& g, VAlign v) { g.setChildAlignment(g.childHAlign(), v); },
            kVAlignNames)
        .field("controlChildWidth",
               [](Group& g, bool on) { g.setControlChildSize(on, g.controlsChildHeight()); })
        .field("controlChildHeight",
               [](Group& g, bool on) { g.setControlChildSize(g.controlsChildWidth(), on); });
}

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
