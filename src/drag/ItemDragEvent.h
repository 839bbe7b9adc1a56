#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/Handle.h"

namespace exam {

class DragAndDropItem;

// A class-wide list of listeners raised with the item whose drag starts or ends. Each listener
// is kept under a weak handle to its owner, so a destroyed owner is never called.
class ItemDragEvent {
public:
    using Listener = std::function<void(DragAndDropItem&)>;

    void subscribe(const platform::Tracked& owner, Listener listener) {
        unsubscribe(owner);
        entries_.push_back(
            {platform::Handle<const platform::Tracked>(&owner), &owner, std::move(listener)});
    }
    void unsubscribe(const platform::Tracked& owner) {
        std::erase_if(entries_, [&](const Entry& e) { return e.key == &owner || !e.owner; });
    }
    bool subscribed(const platform::Tracked& owner) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.key == &owner && e.owner; });
    }
    std::size_t size() const { return entries_.size(); }

    // Listeners may subscribe or unsubscribe while it runs; one removed meanwhile is skipped.
    void raise(DragAndDropItem& item) {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            if (entry.owner && subscribed(*entry.key)) {
                entry.listener(item);
            }
        }
    }

private:
    struct Entry {
        platform::Handle<const platform::Tracked> owner;
        const platform::Tracked* key;
        Listener listener;
    };

    std::vector<Entry> entries_;
};

}  // namespace exam
