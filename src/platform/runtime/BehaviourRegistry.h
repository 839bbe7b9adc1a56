/*
 * Keeps behaviour types under their declared names for lookup by text; the stored pointers stay
 * valid because of() returns a static object that lives as long as the program.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/runtime/BehaviourType.h"

namespace platform {

// Behaviour types by the names that layout files use.
class BehaviourRegistry {
public:
    template <class T>
    BehaviourRegistry& add() {
        const BehaviourType& type = BehaviourType::of<T>();
        // A second type with the same name replaces the first.
        types_[type.name()] = &type;
        return *this;
    }

    const BehaviourType* find(std::string_view name) const {
        const auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second;
    }

private:
    std::map<std::string, const BehaviourType*, std::less<>> types_;
};

}  // namespace platform
