#pragma once

#include <utility>

namespace platform {

// The app's type roles. A label names one (`"textStyle"` in a layout) rather than a raw font
// size, so that each kind of text has one size across every screen and none is under 12 sp.
// The bundled font has one weight and its own line pitch, so a role is a size alone.
enum class TextStyle {
    None,       // a raw font size of the layout's own
    Display,    // the result's score
    Headline,   // screen titles
    Title,      // dialog and panel titles
    StudyText,  // question, options, explanation, drag items, field headings, review rows
    Body,       // running text that is not studied
    Label,      // buttons and controls
    Caption,    // notes, dates, small print
    Clock,      // the exam clock: large, read at a glance
};

inline constexpr std::pair<const char*, TextStyle> kTextStyleNames[] = {
    {"display", TextStyle::Display}, {"headline", TextStyle::Headline},
    {"title", TextStyle::Title},     {"studyText", TextStyle::StudyText},
    {"body", TextStyle::Body},       {"label", TextStyle::Label},
    {"caption", TextStyle::Caption}, {"clock", TextStyle::Clock},
};

// The smallest text the app shows, in sp; lint warns of a layout's font size below it.
inline constexpr float kSmallestTextSp = 12.0f;

// The role's size in sp.
float textStyleSp(TextStyle style);
// The role's font size in layout units (the reference phone's pixels, as a dp layout's font
// sizes are once loaded).
int textStyleUnits(TextStyle style);

}  // namespace platform
