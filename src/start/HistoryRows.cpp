/*
 * Keeps the entries of one history list and lends them to a small set of recycled rows. attach()
 * must come first, then show() builds the rows, and from then on a change to entries_ is followed
 * by a resize. The rows hold no entry data of their own: bind() copies an entry into a row by
 * index.
 */
#include "start/HistoryRows.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace exam {
namespace {

// The scroll view whose content the panel is.
platform::ScrollView* scrollOf(platform::Element& panel) {
    // A scroll view further up may hold the panel without having it as its content, so the walk
    // goes on past it.
    for (platform::Element* e = panel.parent(); e != nullptr; e = e->parent()) {
        if (auto* scroll = e->getKind<platform::ScrollView>();
            scroll && scroll->content() == &panel) {
            return scroll;
        }
    }
    return nullptr;
}

// getInChildren<Label>(true) by the elements' kind bits: no cast on the elements without one.
platform::Label* firstLabel(const platform::Element& element) {
    if (auto* label = element.getKind<platform::Label>()) {
        return label;
    }
    for (const auto& child : element.children()) {
        if (auto* label = firstLabel(*child)) {
            return label;
        }
    }
    return nullptr;
}

}  // namespace

void HistoryRows::attach(platform::Element& panel, platform::RecycledRows::MakeRow makeRow) {
    panel_ = &panel;
    makeRow_ = std::move(makeRow);
}

void HistoryRows::show() {
    if (panel_ == nullptr) {
        return;
    }
    built_ = true;
    // The callback keeps this, so the object must stay at its address while the rows are in use.
    rows_.build(*panel_, scrollOf(*panel_), entries_.size(), makeRow_,
                [this](platform::Element& row, std::size_t index) { bind(row, index); });
}

void HistoryRows::added() {
    if (!built_) {
        show();
    } else {
        rows_.resize(entries_.size());
    }
}

bool HistoryRows::remove(std::string_view name) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [name](const Entry& e) { return e.name == name; });
    if (it == entries_.end()) {
        return false;
    }
    // The entry goes before the resize, because bind() looks rows up by index in the shortened
    // list.
    entries_.erase(it);
    rows_.resize(entries_.size());
    return true;
}

std::vector<std::string> HistoryRows::names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const Entry& e : entries_) {
        names.push_back(e.name);
    }
    return names;
}

void HistoryRows::bind(platform::Element& row, std::size_t index) const {
    const Entry& entry = entries_[index];
    // The row may still carry the name of the entry it showed before.
    if (row.name() != entry.name) {
        row.setName(entry.name);
    }
    if (auto* button = row.get<platform::Button>()) {
        button->setInteractable(entry.readable);
    }
    if (auto* label = firstLabel(row)) {
        label->setText(entry.text);
    }
}

}  // namespace exam
