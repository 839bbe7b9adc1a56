#pragma once

#include <unordered_map>

#include "platform/ui/Handle.h"

namespace platform {

// Originals to copies while a subtree is cloned, so that references into the subtree can be
// pointed at the copy.
class CloneMap {
public:
    void add(const Tracked& original, Tracked& copy) { map_[&original] = &copy; }

    template <class T>
    T* find(const T* original) const {
        const auto it = map_.find(original);
        return it == map_.end() ? nullptr : static_cast<T*>(it->second);
    }

    template <class T>
    Handle<T> remap(const Handle<T>& handle) const {
        if (T* copy = find<T>(handle.get())) {
            return Handle<T>(copy);
        }
        return handle;
    }

private:
    std::unordered_map<const Tracked*, Tracked*> map_;
};

}  // namespace platform
