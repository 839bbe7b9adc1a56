#include "attempt/StringIdTable.h"

#include <algorithm>

namespace exam {

StringIdTable::StringIdTable(std::size_t maxEntries, std::int32_t firstId)
    : slots_(kInitialSlots), mask_(kInitialSlots - 1), firstId_(firstId) {
    texts_.reserve(maxEntries);
}

// Gathered in a register: a partial copy into a word would stall the load that follows it.
std::uint64_t StringIdTable::pack(const char* bytes, std::size_t count) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i) {
        word |= std::uint64_t{static_cast<std::uint8_t>(bytes[i])} << (8 * i);
    }
    return word;
}

std::uint32_t StringIdTable::hashOf(std::string_view text, std::uint64_t head) {
    constexpr std::uint64_t kMultiplier = 0xFF51AFD7ED558CCDull;
    std::uint64_t h = (0x9E3779B97F4A7C15ull ^ text.size() ^ head) * kMultiplier;
    for (std::size_t start = kPacked; start < text.size(); start += kPacked) {
        const std::size_t count = std::min(kPacked, text.size() - start);
        h ^= h >> 32;
        h = (h ^ pack(text.data() + start, count)) * kMultiplier;
    }
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h ^ (h >> 29));
}

bool StringIdTable::matches(const Slot& slot, std::string_view text, std::uint64_t head) const {
    if (slot.size != text.size() || slot.head != head) {
        return false;
    }
    return text.size() <= kPacked || texts_[static_cast<std::size_t>(slot.id - firstId_)] == text;
}

void StringIdTable::grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.id != 0) {
            std::size_t index = slot.hash & mask_;
            while (slots_[index].id != 0) {
                index = (index + 1) & mask_;
            }
            slots_[index] = slot;
        }
    }
}

std::int32_t StringIdTable::findOrAdd(std::string_view text) {
    const std::uint64_t head = pack(text.data(), std::min(kPacked, text.size()));
    const std::uint32_t hash = hashOf(text, head);
    std::size_t index = hash & mask_;
    while (slots_[index].id != 0) {
        if (matches(slots_[index], text, head)) {
            return slots_[index].id;
        }
        index = (index + 1) & mask_;
    }
    slots_[index] = Slot{head, static_cast<std::uint32_t>(text.size()), hash, nextId()};
    texts_.push_back(text);
    if (2 * texts_.size() > slots_.size()) {
        grow();
    }
    return 0;
}

}  // namespace exam
