#pragma once

namespace platform {
class Element;
}

namespace exam {

// The items of the cells that hand out copies (unlimitedSource) show as used while another
// cell of the same tree holds an item of the same name, so that the user sees which items are
// still free. The element may be any element of that tree.
void showUsedItems(platform::Element& anyOfTree);

}  // namespace exam
