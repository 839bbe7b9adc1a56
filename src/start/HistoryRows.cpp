/*
 * Keeps the entries of one history list and has RecycledRows show them through reused row
 * elements. attach must come first, since show does nothing without a panel. Entries appended
 * before show are built in one go; later changes go through added or remove, which give the rows
 * the new entry count. Each of these then switches the empty note to match. The panel and the note
 * are held as plain pointers, so the elements must outlive their use here.
 */
#include "start/HistoryRows.h"

#include <algorithm>
#include <memory>

#include "platform/render/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Element.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace exam {
namespace {

// The scroll view whose content the panel is.
platform::ScrollView* scrollOf(platform::Element& panel) {
    // With nested scroll views, one above the panel may scroll some other element; the climb goes
    // on until the content is the panel itself.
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
    // Depth first, in child order, after the element itself; inactive elements are searched as
    // well.
    for (const auto& child : element.children()) {
        if (auto* label = firstLabel(*child)) {
            return label;
        }
    }
    return nullptr;
}

constexpr const char* kEmptyNoteName = "EmptyListNote";
constexpr float kEmptyNoteHeight = 250.0f;  // without an entry's template to take it from

}  // namespace

void HistoryRows::attach(platform::Element& panel, platform::RecycledRows::MakeRow makeRow) {
    panel_ = &panel;
    makeRow_ = std::move(makeRow);
}

void HistoryRows::sayWhenEmpty(std::string_view text, const platform::Element* entryTemplate) {
    platform::Element* viewport = panel_ != nullptr ? panel_->parent() : nullptr;
    if (viewport == nullptr) {
        return;
    }
    // A note already in this viewport is reused as it is: the text and template of a later call do
    // not change it.
    emptyNote_ = viewport->findChild(kEmptyNoteName);
    if (emptyNote_ == nullptr) {
        emptyNote_ = viewport->appendChild(std::make_unique<platform::Element>(kEmptyNoteName));
        auto& label = emptyNote_->add<platform::Label>(std::string(text));
        label.setAlignment(platform::HAlign::Center, platform::VAlign::Middle);
        label.setColor(platform::Palette::named("textMuted", {0.35f, 0.38f, 0.44f, 1.0f}));
        // Where the first entry would be, at its height, in its type.
        platform::RectTransform& t = emptyNote_->editTransform();
        // Both anchors lie on the viewport's top edge and span its width, so a sizeDelta of 0 in x
        // means full width and y is the plain height.
        t.anchorMin = {0.0f, 1.0f};
        t.anchorMax = {1.0f, 1.0f};
        t.pivot = {0.5f, 1.0f};
        t.sizeDelta = {0.0f, kEmptyNoteHeight};
        if (entryTemplate != nullptr) {
            t.sizeDelta.y = entryTemplate->size().y;
            if (const platform::Label* style = firstLabel(*entryTemplate)) {
                label.setFontSize(style->fontSize());
            }
        }
    }
    showEmptyNote();
}

void HistoryRows::show() {
    if (panel_ == nullptr) {
        return;
    }
    built_ = true;
    // The callback captures this, so the object must not move or die while the rows can still
    // bind.
    rows_.build(*panel_, scrollOf(*panel_), entries_.size(), makeRow_,
                [this](platform::Element& row, std::size_t index) { bind(row, index); });
    showEmptyNote();
}

// Before the first show there are no rows to resize, so the first entry builds them.
void HistoryRows::added() {
    if (!built_) {
        show();
    } else {
        rows_.resize(entries_.size());
        showEmptyNote();
    }
}

void HistoryRows::showEmptyNote() {
    // The note is right when its active state equals entries_.empty(), so setActive is called only
    // on a change.
    if (emptyNote_ != nullptr && emptyNote_->activeSelf() != entries_.empty()) {
        emptyNote_->setActive(entries_.empty());
    }
}

bool HistoryRows::remove(std::string_view name) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [name](const Entry& e) { return e.name == name; });
    if (it == entries_.end()) {
        return false;
    }
    // Later entries move down one index: with five entries, removing index 2 puts the old index 3
    // there and leaves a count of four.
    entries_.erase(it);
    rows_.resize(entries_.size());
    showEmptyNote();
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

// A reused row still carries its previous entry, so interactability is set both ways and not only
// for unreadable entries. The index must be below entries_.size().
void HistoryRows::bind(platform::Element& row, std::size_t index) const {
    const Entry& entry = entries_[index];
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
