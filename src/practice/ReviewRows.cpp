#include "practice/ReviewRows.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Element.h"
#include "platform/ui/Scene.h"
#include "platform/ui/ScrollView.h"
#include "practice/ReviewItemName.h"

namespace exam {

using platform::Element;

ReviewRows::~ReviewRows() {
    if (platform::ScrollView* scroll = scroll_.get()) {
        scroll->setPlacedListener(nullptr);
    }
}

std::size_t ReviewRows::poolFor(float pitch, std::size_t count) {
    const float rows = std::ceil(platform::Scene::kCanvasHeight / std::max(pitch, 1.0f));
    return std::min(count, static_cast<std::size_t>(rows) + 3);
}

std::size_t ReviewRows::firstFor(float scrolled, float paddingTop, float pitch, std::size_t count,
                                 std::size_t pool) {
    if (pool >= count || pitch <= 0.0f) {
        return 0;
    }
    const float top = std::floor((scrolled - paddingTop) / pitch) - 1.0f;
    const auto last = static_cast<float>(count - pool);
    return static_cast<std::size_t>(std::clamp(top, 0.0f, last));
}

void ReviewRows::clear() {
    if (platform::ScrollView* scroll = scroll_.get()) {
        scroll->setPlacedListener(nullptr);
    }
    for (const auto& row : rows_) {
        if (Element* e = row.get()) {
            e->destroy();
        }
    }
    rows_.clear();
    if (auto* group = list_ ? list_->get<platform::VerticalLayoutGroup>() : nullptr) {
        group->setPadding(padding_);
    }
}

void ReviewRows::build(Element& list, platform::ScrollView* scroll, std::size_t count,
                       const MakeRow& makeRow, Bind bind) {
    clear();
    list_ = platform::Handle<Element>(&list);
    scroll_ = platform::Handle<platform::ScrollView>(scroll);
    bind_ = std::move(bind);
    count_ = count;
    first_ = 0;
    const auto* group = list.get<platform::VerticalLayoutGroup>();
    padding_ = group ? group->padding() : platform::Padding{};
    Element* first = count > 0 ? makeRow() : nullptr;
    if (!first) {
        return;
    }
    rows_.emplace_back(first);
    const float height = first->transform().rectIn(platform::Rect{}).h;
    pitch_ = height + (group ? group->spacing() : 0.0f);
    const std::size_t pool = poolFor(pitch_, count);
    while (rows_.size() < pool) {
        Element* row = makeRow();
        if (!row) {
            break;
        }
        rows_.emplace_back(row);
    }
    bindFrom(0);
    if (scroll) {
        scroll->setPlacedListener(
            [this](const platform::Rect& viewport, const platform::Rect& content) {
                placed(viewport, content);
            });
    }
}

void ReviewRows::placed(const platform::Rect& viewport, const platform::Rect& content) {
    const float scrolled = (content.y + content.h) - (viewport.y + viewport.h);
    const std::size_t first = firstFor(scrolled, padding_.top, pitch_, count_, rows_.size());
    if (first != first_) {
        bindFrom(first);
    }
}

void ReviewRows::bindFrom(std::size_t first) {
    first_ = first;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (Element* row = rows_[i].get()) {
            row->setName(ReviewItemName::of(first + i));
            if (bind_) {
                bind_(*row, first + i);
            }
        }
    }
    auto* group = list_ ? list_->get<platform::VerticalLayoutGroup>() : nullptr;
    if (!group) {
        return;
    }
    const std::size_t below = count_ - first - rows_.size();
    platform::Padding padding = padding_;
    padding.top += static_cast<float>(first) * pitch_;
    padding.bottom += static_cast<float>(below) * pitch_;
    if (!(padding == group->padding())) {
        group->setPadding(padding);
    }
}

Element* ReviewRows::rowOf(std::size_t page) const {
    if (page < first_ || page - first_ >= rows_.size()) {
        return nullptr;
    }
    return rows_[page - first_].get();
}

void ReviewRows::refresh(std::size_t page) {
    if (Element* row = rowOf(page); row && bind_) {
        bind_(*row, page);
    }
}

void ReviewRows::refreshAll() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        refresh(first_ + i);
    }
}

}  // namespace exam
