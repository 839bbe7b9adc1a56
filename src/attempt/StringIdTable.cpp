/*
 * Holds the slower paths of a string-to-id table: packing wide strings, hashing, adding and
 * growing. Strings of two or more bytes live in slots_, probed linearly from their hash, while
 * texts_ lists every added string in id order, so its size yields the next id. A slot's id minus
 * firstId_ therefore finds its text again, and nothing may be removed or reordered.
 */
#include "attempt/StringIdTable.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace exam {

StringIdTable::StringIdTable(std::size_t maxEntries, std::int32_t firstId)
    : slots_(kInitialSlots), mask_(kInitialSlots - 1), firstId_(firstId) {
    texts_.reserve(maxEntries);
}

namespace {

std::uint64_t load64(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

std::uint64_t load32(const char* bytes) {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

}  // namespace

// 4 to 8 bytes from two loads that may overlap; longer strings give their first 8.
std::uint64_t StringIdTable::packWide(const char* bytes, std::size_t count) {
    if constexpr (std::endian::native == std::endian::little) {
        if (count >= kPacked) {
            return load64(bytes);
        }
        // For 5 bytes the second load starts at byte 1 and is shifted by 8 bits; bytes 1 to 3 land
        // on themselves, so the OR leaves them unchanged. The loads are widened to 64 bits so the
        // shift keeps the upper bytes.
        return load32(bytes) | load32(bytes + count - 4) << (8 * (count - 4));
    }
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < std::min(count, kPacked); ++i) {
        word |= std::uint64_t{static_cast<std::uint8_t>(bytes[i])} << (8 * i);
    }
    return word;
}

std::uint32_t StringIdTable::hashOf(std::string_view text, std::uint64_t head) {
    constexpr std::uint64_t kMultiplier = 0xFF51AFD7ED558CCDull;
    std::uint64_t h = (0x9E3779B97F4A7C15ull ^ text.size() ^ head) * kMultiplier;
    // The head already covers the first 8 bytes, so a 17-byte text adds a block of 8 and one of 1.
    for (std::size_t start = kPacked; start < text.size(); start += kPacked) {
        const std::size_t count = std::min(kPacked, text.size() - start);
        h ^= h >> 32;
        h = (h ^ pack(text.data() + start, count)) * kMultiplier;
    }
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h ^ (h >> 29));
}

void StringIdTable::grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.id != 0) {
            // The stored hash spares reading the text again, and no comparison is needed since the
            // entries are distinct.
            std::size_t index = slot.hash & mask_;
            while (slots_[index].id != 0) {
                index = (index + 1) & mask_;
            }
            slots_[index] = slot;
        }
    }
}

std::int32_t StringIdTable::findOrAddLong(std::string_view text) {
    const std::uint64_t head = pack(text.data(), text.size());
    const std::uint32_t hash = hashOf(text, head);
    std::size_t index = hash & mask_;
    for (; slots_[index].id != 0; index = (index + 1) & mask_) {
        const Slot& slot = slots_[index];
        // Hash and size filter cheaply; only the full comparison proves equality, as different
        // long texts can share both.
        if (slot.hash == hash && slot.size == text.size() &&
            texts_[static_cast<std::size_t>(slot.id - firstId_)] == text) {
            return slot.id;
        }
    }
    add(index, text, head, hash);
    return 0;
}

void StringIdTable::add(std::size_t index, std::string_view text, std::uint64_t head,
                        std::uint32_t hash) {
    // nextId() counts texts_, so the slot must be filled before the push.
    slots_[index] = Slot{head, static_cast<std::uint32_t>(text.size()), hash, nextId()};
    texts_.push_back(text);
    // One-byte and empty strings count here too, so at least half the slots stay free and every
    // probe ends. With 64 slots the 33rd text doubles them.
    if (2 * texts_.size() > slots_.size()) {
        grow();
    }
}

}  // namespace exam
