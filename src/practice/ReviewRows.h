#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/render/Geometry.h"
#include "platform/ui/Handle.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform {
class Element;
class ScrollView;
}  // namespace platform

namespace exam {

// The review list's rows: only those a screen can show exist, a fixed pool re-bound to other
// pages as the list scrolls. The list (a scroll view's content, stacked by its vertical layout
// group) keeps the height of all its rows: the rows above and below the pool are stood in for
// by the group's padding. A row bound to page index i is named ReviewItemName::of(i).
class ReviewRows {
public:
    // Puts the row of page index `page` on `row` (its texts, marks and colours).
    using Bind = std::function<void(platform::Element& row, std::size_t page)>;
    // Makes one empty row in the list; null when it cannot.
    using MakeRow = std::function<platform::Element*()>;

    ReviewRows() = default;
    ReviewRows(const ReviewRows&) = delete;
    ReviewRows& operator=(const ReviewRows&) = delete;
    ~ReviewRows();

    // Replaces the rows of `list` (whose scroll view is `scroll`) by a pool for `count` pages,
    // bound from the first page on.
    void build(platform::Element& list, platform::ScrollView* scroll, std::size_t count,
               const MakeRow& makeRow, Bind bind);
    // Binds the row of page index `page` again, if one shows it.
    void refresh(std::size_t page);
    void refreshAll();
    // The row bound to page index `page`, or null.
    platform::Element* rowOf(std::size_t page) const;
    std::size_t count() const { return count_; }
    std::size_t poolSize() const { return rows_.size(); }

    // The pool for a list row pitch (row height plus spacing): rows enough to fill the canvas
    // height twice over a partial row at each end, never more than `count`.
    static std::size_t poolFor(float pitch, std::size_t count);
    // The first page index the pool binds when the list is scrolled `scrolled` units below its
    // top: one row of margin above the first row in view.
    static std::size_t firstFor(float scrolled, float paddingTop, float pitch, std::size_t count,
                                std::size_t pool);

private:
    void placed(const platform::Rect& viewport, const platform::Rect& content);
    void bindFrom(std::size_t first);
    void clear();

    platform::Handle<platform::Element> list_;
    platform::Handle<platform::ScrollView> scroll_;
    std::vector<platform::Handle<platform::Element>> rows_;
    Bind bind_;
    platform::Padding padding_;  // the group's own padding, without the stand-ins
    float pitch_ = 0.0f;
    std::size_t count_ = 0;
    std::size_t first_ = 0;
};

}  // namespace exam
