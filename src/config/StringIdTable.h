#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace exam {

// Remembers the object id under which each distinct string was written, so that a repeat can be
// written as a reference. Open addressing in one allocation; the strings must outlive the table.
class StringIdTable {
public:
    explicit StringIdTable(std::size_t maxEntries);

    // The id stored for `text`, or 0 after storing `id` for it (ids are never 0).
    std::int32_t findOrAdd(std::string_view text, std::int32_t id);

private:
    struct Slot {
        std::string_view text;
        std::int32_t id = 0;
    };
    std::vector<Slot> slots_;
    std::size_t mask_;
};

}  // namespace exam
