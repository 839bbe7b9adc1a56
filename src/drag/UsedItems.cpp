#include "drag/UsedItems.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "drag/DragAndDropCell.h"
#include "drag/DragAndDropItem.h"
#include "platform/ui/Element.h"

namespace exam {
namespace {

struct Items {
    std::vector<std::pair<DragAndDropItem*, bool>> all;  // with whether its cell gives copies
    std::set<std::string> placed;  // names of the items in the cells that give no copies
};

void collect(platform::Element& e, const DragAndDropCell* cell, Items& out) {
    if (!e.activeInHierarchy()) {
        return;
    }
    if (const auto* own = e.get<DragAndDropCell>()) {
        cell = own;
    }
    if (auto* item = e.get<DragAndDropItem>()) {
        const bool offered = cell && cell->unlimitedSource;
        out.all.emplace_back(item, offered);
        if (cell && !offered) {
            out.placed.insert(e.name());
        }
    }
    for (const auto& child : e.children()) {
        collect(*child, cell, out);
    }
}

}  // namespace

void showUsedItems(platform::Element& anyOfTree) {
    platform::Element* root = &anyOfTree;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    Items items;
    collect(*root, nullptr, items);
    // A copy made of a used original shows the used look until it is told otherwise here.
    for (const auto& [item, offered] : items.all) {
        item->showUsed(offered && items.placed.contains(item->element().name()));
    }
}

}  // namespace exam
