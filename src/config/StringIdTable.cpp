/*
 * Maps each distinct string to a sequential id with a hash table probed linearly. A slot keeps the
 * hash and id, and the id less firstId_ is the string's index in texts_.
 */
#include "config/StringIdTable.h"

#include <bit>
#include <cstring>

namespace exam {

// For 767 entries, 1536 rounds up to 2048 slots. At most maxEntries distinct strings may be added,
// which keeps free slots to end every probe; firstId must be above 0, since 0 marks a free slot.
StringIdTable::StringIdTable(std::size_t maxEntries, std::int32_t firstId)
    : slots_(std::bit_ceil(maxEntries * 2 + 2)), mask_(slots_.size() - 1), firstId_(firstId) {
    texts_.reserve(maxEntries);
}

std::uint32_t StringIdTable::hashOf(std::string_view text) {
    // Answers are a few letters: one multiply for each 8 bytes.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // Zeroed because the last chunk may fill fewer than 8 bytes.
        std::uint64_t chunk = 0;
        const std::size_t n = left < 8 ? left : 8;
        std::memcpy(&chunk, p, n);
        h = (h ^ chunk) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
        p += n;
        left -= n;
    }
    return static_cast<std::uint32_t>(h ^ (h >> 29));
}

std::int32_t StringIdTable::findOrAdd(std::string_view text) {
    if (text.empty() && emptyId_ != 0) {
        return emptyId_;
    }
    const std::uint32_t hash = hashOf(text);
    std::size_t index = hash & mask_;
    while (slots_[index].id != 0) {
        const Slot& slot = slots_[index];
        if (slot.hash == hash && texts_[static_cast<std::size_t>(slot.id - firstId_)] == text) {
            return slot.id;
        }
        index = (index + 1) & mask_;
    }
    // The id must be taken before push_back, since nextId counts texts_.
    slots_[index] = Slot{hash, nextId()};
    if (text.empty()) {
        emptyId_ = nextId();
    }
    texts_.push_back(text);
    return 0;
}

}  // namespace exam
