#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/Handle.h"

namespace platform {

// Originals to copies while a subtree is cloned, so that references into the subtree can be
// pointed at the copy. Every pair is added before the first lookup: a vector sorted once by the
// original costs far less than a hash map's node per pair for the few dozen pairs of a template.
class CloneMap {
public:
    void add(const Tracked& original, Tracked& copy) {
        pairs_.emplace_back(&original, &copy);
        sorted_ = false;
    }

    template <class T>
    T* find(const T* original) const {
        const Tracked* key = original;
        if (!sorted_) {
            std::sort(pairs_.begin(), pairs_.end());
            sorted_ = true;
        }
        const auto it =
            std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const Pair& pair, const Tracked* k) { return pair.first < k; });
        return it == pairs_.end() || it->first != key ? nullptr : static_cast<T*>(it->second);
    }

    template <class T>
    Handle<T> remap(const Handle<T>& handle) const {
        if (T* copy = find<T>(handle.get())) {
            return Handle<T>(copy);
        }
        return handle;
    }

private:
    using Pair = std::pair<const Tracked*, Tracked*>;
    mutable std::vector<Pair> pairs_;
    mutable bool sorted_ = true;
};

}  // namespace platform
