#pragma once

namespace platform {

// What a layout file gives a declared field: the JSON it must hold and how it is read
// (docs/layout-format.md). Behaviours and built-in components declare their fields with these.
enum class FieldKind {
    Int,
    Float,
    Bool,
    String,
    Color,
    Vec2,
    Element,
    Component,
    Template,
    ElementList,
    Enum,
    Padding,  // a number for all four sides or {left, right, top, bottom}
    Picture,  // a picture resource name
    Signal    // a list of {"target", "call"} bindings
};

}  // namespace platform
