#pragma once

#include <cstddef>
#include <functional>

#include "platform/ui/RecycledRows.h"

namespace platform {
class Element;
class ScrollView;
}  // namespace platform

namespace exam {

// The review list's rows: only those a screen can show exist, a fixed pool re-bound to other
// pages as the list scrolls (platform::RecycledRows). A row bound to page index i is named
// ReviewItemName::of(i).
class ReviewRows {
public:
    // Puts the row of page index `page` on `row` (its texts, marks and colours).
    using Bind = std::function<void(platform::Element& row, std::size_t page)>;
    // Makes one empty row in the list; null when it cannot.
    using MakeRow = std::function<platform::Element*()>;

    // Replaces the rows of `list` (whose scroll view is `scroll`) by a pool for `count` pages,
    // bound from the first page on.
    void build(platform::Element& list, platform::ScrollView* scroll, std::size_t count,
               const MakeRow& makeRow, Bind bind);
    // Binds the row of page index `page` again, if one shows it.
    void refresh(std::size_t page) { rows_.refresh(page); }
    void refreshAll() { rows_.refreshAll(); }
    // The row bound to page index `page`, or null.
    platform::Element* rowOf(std::size_t page) const { return rows_.rowOf(page); }
    std::size_t count() const { return rows_.count(); }
    std::size_t poolSize() const { return rows_.poolSize(); }

private:
    platform::RecycledRows rows_;
};

}  // namespace exam
