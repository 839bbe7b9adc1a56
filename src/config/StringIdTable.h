#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace exam {

// Remembers the object id under which each distinct string was written, so that a repeat can be
// written as a reference. Ids are handed out in sequence from `firstId`; open addressing in one
// allocation. The strings must outlive the table.
class StringIdTable {
public:
    StringIdTable(std::size_t maxEntries, std::int32_t firstId);

    // The id of an equal string added before, or 0 after giving `text` the next id (nextId()).
    std::int32_t findOrAdd(std::string_view text);
    std::int32_t nextId() const { return firstId_ + static_cast<std::int32_t>(texts_.size()); }

private:
    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t id = 0;  // 0: free
    };

    static std::uint32_t hashOf(std::string_view text);

    std::vector<Slot> slots_;
    std::vector<std::string_view> texts_;
    std::size_t mask_;
    std::int32_t firstId_;
    std::int32_t emptyId_ = 0;
};

}  // namespace exam
