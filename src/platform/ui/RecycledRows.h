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

// The rows of a long list of which only those a screen can show exist: a fixed pool re-bound to
// other items as the list scrolls. The list (a scroll view's content, stacked by its vertical
// layout group) keeps the height of all its items: the rows above and below the pool are stood
// in for by the group's padding. Every row must be as high as the first.
class RecycledRows {
public:
    // Puts item `index` on `row` (its name, texts, marks and colours).
    using Bind = std::function<void(Element& row, std::size_t index)>;
    // Makes one empty row in the list; null when it cannot.
    using MakeRow = std::function<Element*()>;

    RecycledRows() = default;
    RecycledRows(const RecycledRows&) = delete;
    RecycledRows& operator=(const RecycledRows&) = delete;
    ~RecycledRows();

    // Replaces the rows of `list` (whose scroll view is `scroll`) by a pool for `count` items,
    // bound from the first item on. Without a scroll view nothing could bring further items into
    // view, so every item gets a row.
    void build(Element& list, ScrollView* scroll, std::size_t count, MakeRow makeRow, Bind bind);
    // The list now stands for `count` items (some were added or removed): the pool grows or
    // shrinks to match and every row is bound again, the scroll position kept where it can be.
    void resize(std::size_t count);
    // Binds the row of item `index` again, if one shows it.
    void refresh(std::size_t index);
    void refreshAll();
    // The row bound to item `index`, or null.
    Element* rowOf(std::size_t index) const;
    std::size_t count() const { return count_; }
    std::size_t poolSize() const { return rows_.size(); }
    // The item the first row of the pool shows.
    std::size_t first() const { return first_; }

    // The pool for a list row pitch (row height plus spacing): rows enough to fill the canvas
    // height twice over a partial row at each end, never more than `count`.
    static std::size_t poolFor(float pitch, std::size_t count);
    // The first item the pool binds when the list is scrolled `scrolled` units below its top:
    // one row of margin above the first row in view.
    static std::size_t firstFor(float scrolled, float paddingTop, float pitch, std::size_t count,
                                std::size_t pool);

private:
    void placed(const Rect& viewport, const Rect& content);
    void fillPool();
    std::size_t poolWanted() const;
    void bindFrom(std::size_t first);
    void clear();

    Handle<Element> list_;
    Handle<ScrollView> scroll_;
    std::vector<Handle<Element>> rows_;
    MakeRow makeRow_;
    Bind bind_;
    Padding padding_;  // the group's own padding, without the stand-ins
    float pitch_ = 0.0f;
    std::size_t count_ = 0;
    std::size_t first_ = 0;
    bool listening_ = false;
};

}  // namespace platform
