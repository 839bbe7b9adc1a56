#pragma once

namespace platform {

class Element;
class Label;

// A strip that tells the user something (a notice over a screen) is only as useful as the text
// it shows whole: its label wraps within the strip's width, and the strip is as high as the
// wrapped lines need, never lower than the height it was drawn with.
class TextFit {
public:
    // Turns the label's wrapping on and sets the strip's height (layout units) to the label's
    // wrapped lines, the strip's room above and below the label, and `margin` above and below
    // them; never under minHeight. The label is on the strip or on one of its children. True
    // when the height changed.
    static bool fitHeight(Element& strip, Label& label, float minHeight, float margin);
};

}  // namespace platform
