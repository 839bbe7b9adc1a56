#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/RecycledRows.h"

namespace platform {
class Element;
}  // namespace platform

namespace exam {

// One history list of the start screen: every entry's name, text and readability, shown
// through rows for one screen that are re-bound as the list scrolls. A row shows an entry under
// the entry's name (the file name), so a tap on it resumes or deletes that attempt.
class HistoryRows {
public:
    struct Entry {
        std::string name;
        std::string text;
        bool readable = false;  // an unreadable one is listed, but a tap launches nothing
    };

    // Rows are made in `panel` by `makeRow`; the panel's scroll view is found above it.
    void attach(platform::Element& panel, platform::RecycledRows::MakeRow makeRow);
    // The line the list's viewport shows instead of a blank area while it has no entry, where
    // the first entry would be, at an entry's height and type size (from its template, when
    // given) and in a muted colour. Once attached; the line is made once per viewport.
    void sayWhenEmpty(std::string_view text, const platform::Element* entryTemplate);
    // Adds an entry at the end; shown once show() or added() binds the rows.
    void append(Entry entry) { entries_.push_back(std::move(entry)); }
    // Builds the rows for the entries appended so far.
    void show();
    // Shows the entry appended last.
    void added();
    // Removes the entry of that name; false when there is none.
    bool remove(std::string_view name);
    std::vector<std::string> names() const;
    const std::vector<Entry>& entries() const { return entries_; }
    bool showsIn(const platform::Element& panel) const { return panel_ == &panel; }
    const platform::RecycledRows& rows() const { return rows_; }

private:
    void bind(platform::Element& row, std::size_t index) const;
    void showEmptyNote();

    std::vector<Entry> entries_;
    platform::Element* panel_ = nullptr;
    platform::Element* emptyNote_ = nullptr;  // in the panel's parent, the scroll's viewport
    platform::RecycledRows::MakeRow makeRow_;
    platform::RecycledRows rows_;
    bool built_ = false;
};

}  // namespace exam
