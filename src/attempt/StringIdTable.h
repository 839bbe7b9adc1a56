#pragma once

#include <array>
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
    // Inline for the short strings that answers are: one multiply, mostly one probe.
    std::int32_t findOrAdd(std::string_view text) {
        if (text.size() <= 1) {
            // Unanswered pages and single-letter answers, the most of most attempts: one load.
            std::int32_t& id = tiny_[text.empty() ? 0 : 1 + static_cast<std::uint8_t>(text[0])];
            if (id != 0) {
                return id;
            }
            id = nextId();
            texts_.push_back(text);
            return 0;
        }
        if (text.size() > kPacked) {
            return findOrAddLong(text);
        }
        const std::uint64_t head = pack(text.data(), text.size());
        const std::uint32_t hash = hashShort(text.size(), head);
        for (std::size_t index = hash & mask_;; index = (index + 1) & mask_) {
            const Slot& slot = slots_[index];
            if (slot.id == 0) {
                add(index, text, head, hash);
                return 0;
            }
            if (slot.head == head && slot.size == text.size()) {
                return slot.id;
            }
        }
    }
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

    // The first min(count, 8) bytes, packed little-endian.
    static std::uint64_t pack(const char* bytes, std::size_t count) {
        if (count >= 4) {
            return packWide(bytes, count);
        }
        if (count == 0) {
            return 0;
        }
        // The first, middle and last byte cover 1 to 3 bytes without a loop.
        const auto byteAt = [bytes](std::size_t i) {
            return std::uint64_t{static_cast<std::uint8_t>(bytes[i])} << (8 * i);
        };
        return byteAt(0) | byteAt(count / 2) | byteAt(count - 1);
    }
    static std::uint64_t packWide(const char* bytes, std::size_t count);
    static std::uint32_t hashShort(std::size_t size, std::uint64_t head) {
        const std::uint64_t h = (head ^ (size * 0x9E3779B97F4A7C15ull)) * 0xFF51AFD7ED558CCDull;
        return static_cast<std::uint32_t>(h >> 32);
    }
    static std::uint32_t hashOf(std::string_view text, std::uint64_t head);
    std::int32_t findOrAddLong(std::string_view text);
    void add(std::size_t index, std::string_view text, std::uint64_t head, std::uint32_t hash);
    void grow();

    // Ids of the empty string (0) and of the one-byte strings (1 + the byte); 0: not added.
    std::array<std::int32_t, 257> tiny_{};
    std::vector<Slot> slots_;
    std::vector<std::string_view> texts_;
    std::size_t mask_;
    std::int32_t firstId_;
};

}  // namespace exam
