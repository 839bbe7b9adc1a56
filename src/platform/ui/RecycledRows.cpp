/*
 * Shows a long list through a few row elements that are bound to other items as the user scrolls.
 * build() makes the pool and listens to the scroll view, whose placements reach placed(); that
 * picks the first item and bindFrom() binds the rows and sets the padding that stands in for the
 * rest. The rows held never outnumber the items, which keeps the unsigned subtractions from
 * wrapping.
 */
#include "platform/ui/RecycledRows.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Element.h"
#include "platform/ui/Scene.h"
#include "platform/ui/ScrollView.h"

namespace platform {

// The listener captures this object, so it must not outlive it. The scroll view may already be
// gone, hence the check through the handle.
RecycledRows::~RecycledRows() {
    if (ScrollView* scroll = scroll_.get(); scroll && listening_) {
        scroll->setPlacedListener(nullptr);
    }
}

std::size_t RecycledRows::poolFor(float pitch, std::size_t count) {
    const float rows = std::ceil(Scene::kCanvasHeight / std::max(pitch, 1.0f));
    return std::min(count, static_cast<std::size_t>(rows) + 3);
}

std::size_t RecycledRows::firstFor(float scrolled, float paddingTop, float pitch, std::size_t count,
                                   std::size_t pool) {
    if (pool >= count || pitch <= 0.0f) {
        return 0;
    }
    // Scrolled 1050 with padding 50 and pitch 100 gives floor(10) - 1 = 9. The clamp keeps the
    // pool inside the list: with 12 items and 8 rows the result is 4.
    const float top = std::floor((scrolled - paddingTop) / pitch) - 1.0f;
    const auto last = static_cast<float>(count - pool);
    return static_cast<std::size_t>(std::clamp(top, 0.0f, last));
}

void RecycledRows::clear() {
    if (ScrollView* scroll = scroll_.get(); scroll && listening_) {
        scroll->setPlacedListener(nullptr);
    }
    listening_ = false;
    for (const auto& row : rows_) {
        if (Element* e = row.get()) {
            e->destroy();
        }
    }
    rows_.clear();
    if (auto* group = list_ ? list_->get<VerticalLayoutGroup>() : nullptr) {
        group->setPadding(padding_);
    }
}

void RecycledRows::build(Element& list, ScrollView* scroll, std::size_t count, MakeRow makeRow,
                         Bind bind) {
    clear();
    list_ = Handle<Element>(&list);
    scroll_ = Handle<ScrollView>(scroll);
    makeRow_ = std::move(makeRow);
    bind_ = std::move(bind);
    count_ = count;
    first_ = 0;
    const auto* group = list.get<VerticalLayoutGroup>();
    padding_ = group ? group->padding() : Padding{};
    pitch_ = 0.0f;
    fillPool();
    bindFrom(0);
    if (scroll) {
        scroll->setPlacedListener(
            [this](const Rect& viewport, const Rect& content) { placed(viewport, content); });
        listening_ = true;
    }
}

std::size_t RecycledRows::poolWanted() const {
    return scroll_ ? poolFor(pitch_, count_) : count_;
}

void RecycledRows::fillPool() {
    if (rows_.empty()) {
        Element* first = count_ > 0 && makeRow_ ? makeRow_() : nullptr;
        if (!first) {
            return;
        }
        rows_.emplace_back(first);
        const auto* group = list_ ? list_->get<VerticalLayoutGroup>() : nullptr;
        // In an empty parent rectangle the anchors add nothing, so this is the row's size delta.
        // The pitch is taken only when the pool is empty and holds for all later rows.
        const float height = first->transform().rectIn(Rect{}).h;
        pitch_ = height + (group ? group->spacing() : 0.0f);
    }
    const std::size_t pool = poolWanted();
    while (rows_.size() < pool) {
        Element* row = makeRow_();
        if (!row) {
            break;
        }
        rows_.emplace_back(row);
    }
}

void RecycledRows::resize(std::size_t count) {
    count_ = count;
    fillPool();
    const std::size_t pool = poolWanted();
    while (rows_.size() > pool) {
        if (Element* row = rows_.back().get()) {
            row->destroy();
        }
        rows_.pop_back();
    }
    // After a shrink the first item moves up so that the pool still ends within the list: 40 items
    // left and 12 rows limit it to 28.
    bindFrom(std::min(first_, count_ - rows_.size()));
}

void RecycledRows::placed(const Rect& viewport, const Rect& content) {
    // How far the content's top edge lies above the viewport's: tops at 300 and 100 mean 200 units
    // scrolled.
    const float scrolled = (content.y + content.h) - (viewport.y + viewport.h);
    const std::size_t first = firstFor(scrolled, padding_.top, pitch_, count_, rows_.size());
    // Most small scroll steps stay within the same row and need no binding.
    if (first != first_) {
        bindFrom(first);
    }
}

void RecycledRows::bindFrom(std::size_t first) {
    first_ = first;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (Element* row = rows_[i].get(); row && bind_) {
            bind_(*row, first + i);
        }
    }
    auto* group = list_ ? list_->get<VerticalLayoutGroup>() : nullptr;
    if (!group) {
        return;
    }
    // With 100 items, 12 rows from item 20 and pitch 50, the top padding grows by 1000 and the
    // bottom by 68 * 50 = 3400.
    const std::size_t below = count_ - first - rows_.size();
    Padding padding = padding_;
    padding.top += static_cast<float>(first) * pitch_;
    padding.bottom += static_cast<float>(below) * pitch_;
    if (!(padding == group->padding())) {
        group->setPadding(padding);
    }
}

Element* RecycledRows::rowOf(std::size_t index) const {
    // The first test keeps the subtraction in the second from wrapping.
    if (index < first_ || index - first_ >= rows_.size()) {
        return nullptr;
    }
    return rows_[index - first_].get();
}

void RecycledRows::refresh(std::size_t index) {
    if (Element* row = rowOf(index); row && bind_) {
        bind_(*row, index);
    }
}

void RecycledRows::refreshAll() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        refresh(first_ + i);
    }
}

}  // namespace platform
