#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace exam {

// Remembers the object id under which each distinct string was written, so that a repeat can be
// written as a reference. Ids are handed out in sequence from `firstId`; open addressing. The
// strings must outlive the table.
class StringIdTable {
public:
    StringIdTable(std::size_t maxEntries, std::int32_t firstId);

    // The id of an equal string added before, or 0 after giving `text` the next id (nextId()).
    std::int32_t findOrAdd(std::string_view text);
    std::int32_t nextId() const { return firstId_ + static_cast<std::int32_t>(texts_.size()); }

private:
    // Answers are a few letters: a string of up to 8 bytes is compared by its packed bytes alone.
    static constexpr std::size_t kPacked = 8;
    // Few distinct answers in most attempts: start small, double at half load.
    static constexpr std::size_t kInitialSlots = 64;

    struct Slot {
        std::uint64_t head = 0;  // the first bytes, packed
        std::uint32_t size = 0;
        std::uint32_t hash = 0;
        std::int32_t id = 0;  // 0: free
    };

    static std::uint64_t pack(const char* bytes, std::size_t count);
    static std::uint32_t hashOf(std::string_view text, std::uint64_t head);
    bool matches(const Slot& slot, std::string_view text, std::uint64_t head) const;
    void grow();

    std::vector<Slot> slots_;
    std::vector<std::string_view> texts_;
    std::size_t mask_;
    std::int32_t firstId_;
};

}  // namespace exam
